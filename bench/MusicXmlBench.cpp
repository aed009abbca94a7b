// What a player waits for when opening a MusicXML file: the whole read (the file's lines, the
// header and note scans with tie joining, the grid slots), with the peak memory of the process
// that does it, for the largest MusicXML file of the corpus and a generated score of 2000 bars
// in 4 parts with chords and ties. Each import runs in a child process of its own, so that its
// peak memory is its own. Prints figures; asserts nothing.
// Targets: the generated score in under 200 ms with a peak under 60 MB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/FileLines.h"
#include "import/musicxml/MusicXmlReader.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void AppendNote(std::string& out, char step, int octave, int duration, bool chord, bool tieStop, bool tieStart) {
    out += "      <note default-x=\"80.5\" default-y=\"-15.00\">\n";
    if (chord) out += "        <chord/>\n";
    out += "        <pitch>\n          <step>";
    out += step;
    out += "</step>\n          <octave>" + std::to_string(octave) + "</octave>\n          </pitch>\n";
    out += "        <duration>" + std::to_string(duration) + "</duration>\n";
    if (tieStop) out += "        <tie type=\"stop\"/>\n";
    if (tieStart) out += "        <tie type=\"start\"/>\n";
    out += "        <voice>1</voice>\n        <type>quarter</type>\n        <stem>up</stem>\n";
    if (tieStop || tieStart) {
        out += "        <notations>\n";
        if (tieStop) out += "          <tied type=\"stop\"/>\n";
        if (tieStart) out += "          <tied type=\"start\"/>\n";
        out += "          </notations>\n";
    }
    out += "        </note>\n";
}

// 4/4 at 480 divisions. Every part plays in each bar a minim chord of three notes whose lowest
// note continues the tie from the bar before, then two crotchets, the last tied over the bar line.
std::string GeneratedScore(int bars, int parts) {
    static const char kSteps[] = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                      "  <movement-title>Generated</movement-title>\n  <identification>\n"
                      "    <creator type=\"composer\">Bench</creator>\n    </identification>\n  <part-list>\n";
    for (int part = 1; part <= parts; ++part)
        out += "    <score-part id=\"P" + std::to_string(part) + "\">\n      <part-name>Part</part-name>\n"
               "      </score-part>\n";
    out += "    </part-list>\n";
    for (int part = 1; part <= parts; ++part) {
        const int octave = 1 + part;
        out += "  <part id=\"P" + std::to_string(part) + "\">\n";
        for (int bar = 1; bar <= bars; ++bar) {
            out += "    <measure number=\"" + std::to_string(bar) + "\" width=\"200.5\">\n";
            if (bar == 1)
                out += "      <attributes>\n        <divisions>480</divisions>\n        <time>\n"
                       "          <beats>4</beats>\n          <beat-type>4</beat-type>\n          </time>\n"
                       "        </attributes>\n";
            const char root = kSteps[bar % 7];
            const bool tiedIn = bar > 1;
            AppendNote(out, root, octave, 960, false, tiedIn, false);
            AppendNote(out, kSteps[(bar + 2) % 7], octave, 960, true, false, false);
            AppendNote(out, kSteps[(bar + 4) % 7], octave, 960, true, false, false);
            AppendNote(out, kSteps[(bar + 3) % 7], octave + 1, 480, false, false, false);
            AppendNote(out, kSteps[(bar + 1) % 7], octave, 480, false, false, bar < bars);
            out += "      </measure>\n";
        }
        out += "    </part>\n";
    }
    out += "  </score-partwise>\n";
    return out;
}

// Processor time of this process: on a machine shared with others the wall clock also counts
// their work.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Figures {
    double ms = 0;       // wall clock, whole read
    double cpuMs = 0;    // processor time, whole read
    double linesCpuMs = 0;  // of which reading the file's lines
    long peakKb = 0;
    int slots = 0;
    int lastBar = 0;
};

// Reads path in a child process; the child reports its time, the parent its peak memory.
Figures ImportInChild(const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const auto start = Clock::now();
        const double cpuStart = CpuMs();
        // The file's lines apart from the reader, to tell the line reader's share from the reader's.
        std::vector<std::string> lines;
        tap::ReadFileLines(path, tap::SteadyWaitClock(), [](std::string_view) {}, lines);
        const double cpuLines = CpuMs();
        tap::MusicXmlOptions options;
        options.fileName = fs::path(path).filename().string();
        const tap::MusicXmlResult read = tap::ReadMusicXml(lines, options);
        Figures f;
        f.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        f.cpuMs = CpuMs() - cpuStart;
        f.linesCpuMs = cpuLines - cpuStart;
        f.slots = read.score.SlotCount[0] + read.score.SlotCount[1];
        f.lastBar = read.score.LastBar;
        const ssize_t written = write(pipeEnds[1], &f, sizeof f);
        _exit(written == static_cast<ssize_t>(sizeof f) ? 0 : 1);
    }
    close(pipeEnds[1]);
    Figures f;
    const ssize_t got = read(pipeEnds[0], &f, sizeof f);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got != static_cast<ssize_t>(sizeof f)) return {};
    f.peakKb = usage.ru_maxrss;
    return f;
}

void Measure(const char* label, const std::string& path, int runs) {
    std::vector<Figures> all;
    for (int run = 0; run < runs; ++run) all.push_back(ImportInChild(path));
    std::sort(all.begin(), all.end(), [](const Figures& a, const Figures& b) { return a.ms < b.ms; });
    const Figures median = all[all.size() / 2];
    const double bestMs = all.front().ms;
    long peak = 0;
    for (const auto& f : all) peak = std::max(peak, f.peakKb);
    std::sort(all.begin(), all.end(), [](const Figures& a, const Figures& b) { return a.cpuMs < b.cpuMs; });
    const Figures& cpu = all[all.size() / 2];
    std::printf("%s (%ju bytes, %d slots, %d bars)\n", label, static_cast<std::uintmax_t>(fs::file_size(path)),
                median.slots, median.lastBar);
    std::printf("  wall %8.1f ms median (best %.1f)   cpu %8.1f ms median (lines %.1f, reader %.1f)   peak %6.1f MB\n",
                median.ms, bestMs, cpu.cpuMs, cpu.linesCpuMs, cpu.cpuMs - cpu.linesCpuMs,
                static_cast<double>(peak) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path corpus = TAPACCORDO_CORPUS_DIR;
    fs::path largest;
    if (fs::is_directory(corpus))
        for (const auto& entry : fs::directory_iterator(corpus))
            if (entry.path().extension() == ".xml" &&
                (largest.empty() || entry.file_size() > fs::file_size(largest)))
                largest = entry.path();
    if (!largest.empty())
        Measure(("corpus " + largest.filename().string()).c_str(), largest.string(), runs);
    else
        std::printf("no MusicXML file in %s\n", corpus.c_str());

    const fs::path generated = fs::temp_directory_path() / ("tapaccordo-bench-" + std::to_string(getpid()) + ".xml");
    std::ofstream(generated, std::ios::binary) << GeneratedScore(2000, 4);
    Measure("generated 2000 bars, 4 parts, chords and ties", generated.string(), runs);
    fs::remove(generated);
    std::printf("targets for the generated score: under 200 ms, under 60 MB\n");
    return 0;
}
