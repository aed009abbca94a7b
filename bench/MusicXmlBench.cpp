// What a player waits for when opening a MusicXML file: the whole read (the file's bytes, the
// normaliser, the header and note scans with tie joining, the grid slots), with the peak memory
// of the process that does it, for the largest MusicXML file of the corpus, generated scores of
// 600 bars in 8 parts and 2000 bars in 4 parts with chords and ties, and a compressed score of
// about 50 KB. Then the reader alone on layouts that once made it rescan the rest of the file
// for every line: it must stay linear in its input. Each import runs in a child process of its
// own, started afresh, so that its peak memory is its own. Prints figures; asserts nothing.
// Beside each plain score, the XML parser alone on the same file (read in the same pieces, no
// handlers), run in turns with the imports: the whole read is given as a multiple of it, in
// processor time, which the machine's other work inflates least. Targets: the whole read
// within 1.6 times the parser alone and its peak within 1.2 times the file above the process;
// 600 x 8 under 150 ms; 2000 x 4 under 250 ms; the compressed score under 20 ms.
#include <fcntl.h>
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
#include <string_view>
#include <vector>

#include <expat.h>
#include <zip.h>

#include "files/FileLines.h"
#include "files/InputFile.h"
#include "import/musicxml/MusicXmlReader.h"
#include "import/normalize/MusicXmlNormalizer.h"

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
    double linesCpuMs = 0;  // of which reading the file and normalising it (or its lines)
    long peakKb = 0;     // the process's own peak resident memory, start-up included
    long startKb = 0;    // resident before the read
    int slots = 0;
    int lastBar = 0;
};

// The process's peak resident memory so far, of its own pages since it was started.
long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

enum class Mode { Lines = 0, Normalised = 1, ParserAlone = 2 };

// The floor the import is measured against: the file read in the parser's own buffer and
// parsed with no handler at all.
Figures ParseHere(const std::string& path) {
    Figures f;
    f.startKb = PeakKb();
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    XML_Parser parser = XML_ParserCreate(nullptr);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    constexpr int kPiece = 1 << 16;
    for (;;) {
        void* buffer = XML_GetBuffer(parser, kPiece);
        const ssize_t got = buffer == nullptr ? -1 : read(fd, buffer, kPiece);
        if (got < 0 || XML_ParseBuffer(parser, static_cast<int>(got), got == 0 ? XML_TRUE : XML_FALSE) != XML_STATUS_OK ||
            got == 0)
            break;
    }
    close(fd);
    XML_ParserFree(parser);
    f.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    f.cpuMs = CpuMs() - cpuStart;
    f.linesCpuMs = f.cpuMs;
    f.peakKb = PeakKb();
    return f;
}

// The import itself, in a process of its own. Normalised: the file's bytes through the
// normaliser, as the program opens it. Otherwise the file's lines straight to the reader, for
// layouts that are not XML at all.
Figures ImportHere(const std::string& path, bool normalised) {
    Figures f;
    f.startKb = PeakKb();
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    tap::MusicXmlOptions options;
    options.fileName = fs::path(path).filename().string();
    tap::MusicXmlResult read;
    double cpuLines = 0;
    if (normalised) {
        // Read as the open command reads it.
        tap::NormalizedMusicXml normal;
        {
            tap::InputFileReader file;
            std::string refusal;
            if (file.Open(path, tap::kMaxMusicXmlBytes, "MusicXML file", refusal)) normal = tap::NormalizeMusicXmlFile(file);
        }
        cpuLines = CpuMs();
        read = tap::ReadMusicXmlLines(std::move(normal.lines), options);
    } else {
        std::vector<std::string> lines;
        tap::ReadFileLines(path, tap::SteadyWaitClock(), [](std::string_view) {}, lines);
        cpuLines = CpuMs();
        read = tap::ReadMusicXml(lines, options);
    }
    f.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    f.cpuMs = CpuMs() - cpuStart;
    f.linesCpuMs = cpuLines - cpuStart;
    f.slots = read.score.SlotCount[0] + read.score.SlotCount[1];
    f.lastBar = read.score.LastBar;
    f.peakKb = PeakKb();
    return f;
}

constexpr const char* kChildSwitch = "--import-in-child";

// Runs ImportHere in a fresh start of this program, so that its peak memory is its own and not
// the pages a forked child shares with the bench. The child writes its figures to a pipe.
Figures ImportInChild(const std::string& self, const std::string& path, Mode mode) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        const std::string modeText = std::to_string(static_cast<int>(mode));
        execl(self.c_str(), self.c_str(), kChildSwitch, fd.c_str(), path.c_str(), modeText.c_str(), nullptr);
        _exit(127);
    }
    close(pipeEnds[1]);
    Figures f;
    const ssize_t got = read(pipeEnds[0], &f, sizeof f);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof f)) return {};
    return f;
}

// The median of runs imports by wall clock and by processor time, and the peak of them all.
struct Summary {
    Figures wall;
    Figures cpu;
    double bestMs = 0;
    long peakKb = 0;
    long startKb = 0;
};

Summary Summarise(std::vector<Figures> all) {
    Summary s;
    std::sort(all.begin(), all.end(), [](const Figures& a, const Figures& b) { return a.ms < b.ms; });
    s.wall = all[all.size() / 2];
    s.bestMs = all.front().ms;
    for (const auto& f : all) {
        s.peakKb = std::max(s.peakKb, f.peakKb);
        s.startKb = std::max(s.startKb, f.startKb);
    }
    std::sort(all.begin(), all.end(), [](const Figures& a, const Figures& b) { return a.cpuMs < b.cpuMs; });
    s.cpu = all[all.size() / 2];
    return s;
}

// Runs imports of each mode in turn, so that the machine's other work weighs on all of them alike.
std::vector<Summary> Run(const std::string& self, const std::string& path, int runs, const std::vector<Mode>& modes) {
    std::vector<std::vector<Figures>> all(modes.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t m = 0; m < modes.size(); ++m) all[m].push_back(ImportInChild(self, path, modes[m]));
    std::vector<Summary> summaries;
    for (auto& figures : all) summaries.push_back(Summarise(std::move(figures)));
    return summaries;
}

void Measure(const std::string& self, const char* label, const std::string& path, int runs, Mode mode = Mode::Normalised) {
    std::string head(4, '\0');
    std::ifstream(path, std::ios::binary).read(head.data(), 4);
    // A plain score is read in turns with the parser alone on it.
    const bool beside = mode == Mode::Normalised && !tap::IsZipArchive(head);
    const std::vector<Summary> summaries =
        Run(self, path, runs, beside ? std::vector<Mode>{mode, Mode::ParserAlone} : std::vector<Mode>{mode});
    const Summary& s = summaries[0];
    const auto bytes = fs::file_size(path);
    std::printf("%s (%ju bytes, %d slots, %d bars)\n", label, static_cast<std::uintmax_t>(bytes), s.wall.slots,
                s.wall.lastBar);
    std::printf("  wall %8.1f ms median (best %.1f)   cpu %8.1f ms median (%s %.1f, reader %.1f)   peak %6.1f MB"
                " (%.1f MB above the process before the read, %.2f x the file)\n",
                s.wall.ms, s.bestMs, s.cpu.cpuMs, mode == Mode::Normalised ? "normalise" : "lines", s.cpu.linesCpuMs,
                s.cpu.cpuMs - s.cpu.linesCpuMs, static_cast<double>(s.peakKb) / 1024.0,
                static_cast<double>(s.peakKb - s.startKb) / 1024.0,
                static_cast<double>(s.peakKb - s.startKb) * 1024.0 / static_cast<double>(bytes));
    if (!beside) return;
    const Summary& parser = summaries[1];
    const double mb = static_cast<double>(bytes) / (1 << 20);
    std::printf("  parser alone: wall %.1f ms median (%.0f MB/s, the read %.0f MB/s)   cpu %.1f ms median   "
                "the read takes %.2f x the parser's cpu (%.2f x its wall)\n",
                parser.wall.ms, mb * 1e3 / parser.wall.ms, mb * 1e3 / s.wall.ms, parser.cpu.cpuMs,
                s.cpu.cpuMs / parser.cpu.cpuMs, s.wall.ms / parser.wall.ms);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == kChildSwitch) {
        const auto mode = static_cast<Mode>(std::atoi(argv[4]));
        const Figures f = mode == Mode::ParserAlone ? ParseHere(argv[3]) : ImportHere(argv[3], mode == Mode::Normalised);
        const ssize_t written = write(std::atoi(argv[2]), &f, sizeof f);
        return written == static_cast<ssize_t>(sizeof f) ? 0 : 1;
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path corpus = TAPACCORDO_CORPUS_DIR;
    fs::path largest;
    if (fs::is_directory(corpus))
        for (const auto& entry : fs::directory_iterator(corpus))
            if (entry.path().extension() == ".xml" &&
                (largest.empty() || entry.file_size() > fs::file_size(largest)))
                largest = entry.path();
    if (!largest.empty())
        Measure(self, ("corpus " + largest.filename().string()).c_str(), largest.string(), runs);
    else
        std::printf("no MusicXML file in %s\n", corpus.c_str());

    const fs::path folder = fs::temp_directory_path() / ("tapaccordo-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const auto write = [&folder](const std::string& name, const std::string& text) {
        std::ofstream((folder / name).string(), std::ios::binary) << text;
        return (folder / name).string();
    };
    Measure(self, "generated 600 bars, 8 parts, chords and ties", write("600x8.xml", GeneratedScore(600, 8)), runs);
    Measure(self, "generated 2000 bars, 4 parts, chords and ties", write("2000x4.xml", GeneratedScore(2000, 4)), runs);
    {
        const std::string zipped = (folder / "small.mxl").string();
        const std::string score = GeneratedScore(150, 2);
        int error = 0;
        zip_t* archive = zip_open(zipped.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        const std::string container =
            "<container><rootfiles><rootfile full-path=\"score.xml\"/></rootfiles></container>";
        zip_file_add(archive, "META-INF/container.xml", zip_source_buffer(archive, container.data(), container.size(), 0), 0);
        zip_file_add(archive, "score.xml", zip_source_buffer(archive, score.data(), score.size(), 0), 0);
        zip_close(archive);
        Measure(self, "compressed, 150 bars, 2 parts", zipped, runs);
    }
    // Layouts that are no XML, read as lines: each marker line once made the reader search the
    // rest of the file.
    std::string notes;
    while (notes.size() < 720'000) notes += "<note x>\n";
    Measure(self, "reader alone: 720 KB of <note x> lines", write("notes.txt", notes), runs, Mode::Lines);
    std::string parts;
    while (parts.size() < 1'200'000) parts += "<part id=\"P\">\n";
    Measure(self, "reader alone: 1.2 MB of <part id> lines", write("parts.txt", parts), runs, Mode::Lines);
    std::string rests = "<part id=\"P1\">\n<measure number=\"1\">\n";
    while (rests.size() < 1'400'000) rests += "<note default-x=\"1\">\n<rest/>\n<duration>1</duration>\n";
    Measure(self, "reader alone: 1.4 MB of unclosed rests", write("rests.txt", rests), runs, Mode::Lines);
    fs::remove_all(folder);
    std::printf("targets: the read within 1.6 x the parser alone's cpu, its peak within 1.2 x the file; "
                "600 x 8 under 150 ms; 2000 x 4 under 250 ms; compressed under 20 ms\n");
    return 0;
}
