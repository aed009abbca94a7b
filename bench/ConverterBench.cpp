// Conversion time of the largest MIDI file of the corpus and of a generated piece of 2000 bars
// for 8 voices: in memory (parse and write the text), through ConvertMidiFile (with reading,
// flushing to disk and renaming), and as a process beside Debian's midicsv, which also turns a
// MIDI file into text. Prints figures; asserts nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/korvexal/MidiXmlWriter.h"
#include "tools/korvexal/SmfConverter.h"
#include "tools/korvexal/SmfParser.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Writes a MIDI variable-length quantity: 7-bit groups, most significant first, with the top bit
// set on every group but the last. For 240 the groups are 0x70 then 0x01, so the bytes come out as
// 0x81 0x70. Five groups are enough for any 32-bit value.
void PutQuantity(Bytes& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int n = 0;
    do { groups[n++] = static_cast<std::uint8_t>(value & 0x7F); value >>= 7; } while (value != 0);
    while (n > 1) out.push_back(static_cast<std::uint8_t>(groups[--n] | 0x80));
    out.push_back(groups[0]);
}

// Writes a chunk as its 4-byte id, then the body's size as a big-endian 32-bit number, then the
// body. `id` must point at four characters.
void PutChunk(Bytes& out, const char* id, const Bytes& body) {
    out.insert(out.end(), id, id + 4);
    const auto size = static_cast<std::uint32_t>(body.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
    out.insert(out.end(), body.begin(), body.end());
}

// 2000 bars of 4/4 at 480 ticks per crotchet; each of 8 voices plays quavers in its own
// register, half of them ending notes with note-off, half with velocity-0 note-on.
Bytes GeneratedPiece(int bars, int voices) {
    // Sets up a format 1 header with one track per voice plus the conductor track. Only the low
    // byte of the track count is written, so `voices` must stay under 255.
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<std::uint8_t>(voices + 1), 0x01, 0xE0};
    // Holds the conductor's meta events at delta 0: track name, time signature, tempo and end of
    // track.
    Bytes conductor = {0x00, 0xFF, 0x03, 0x05, 'P', 'i', 'e', 'c', 'e', 0x00, 0xFF, 0x58, 0x04, 4, 2, 24, 8,
                       0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00};
    PutChunk(file, "MTrk", conductor);
    for (int v = 0; v < voices; ++v) {
        // Names the track and sets channel `v`'s program to `v * 8`. Using `v` as the channel
        // limits voices to 16.
        Bytes track = {0x00, 0xFF, 0x03, 0x07, 'V', 'o', 'i', 'c', 'e', ' ', static_cast<std::uint8_t>('1' + v),
                       0x00, static_cast<std::uint8_t>(0xC0 | v), static_cast<std::uint8_t>(v * 8)};
        // Even voices end notes with explicit note-offs. Odd voices use running status: the
        // note-on status stays in force, so each ending is only the note and velocity 0.
        const bool noteOff = v % 2 == 0;
        for (int bar = 0; bar < bars; ++bar) {
            for (int quaver = 0; quaver < 8; ++quaver) {
                // Gives each voice a register six semitones above the last, cycling through 12
                // pitches. Voice 7 reaches 36 + 42 + 11 = 89 at most.
                const auto note = static_cast<std::uint8_t>(36 + v * 6 + (bar + quaver) % 12);
                track.insert(track.end(), {0x00, static_cast<std::uint8_t>(0x90 | v), note, 80});
                // Adds 240 ticks, a quaver at 480 per crotchet, between each note-on and its
                // ending. Eight of them fill a 4/4 bar.
                PutQuantity(track, 240);
                if (noteOff) track.insert(track.end(), {static_cast<std::uint8_t>(0x80 | v), note, 64});
                else track.insert(track.end(), {note, 0});
            }
        }
        track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
        PutChunk(file, "MTrk", track);
    }
    return file;
}

// Sorts a copy of the values and takes the middle one, or the upper middle for an even count. With
// 21 runs this is the 11th smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct ProcessFigures {
    double wallMs = 0;   // median
    double cpuMs = 0;    // median of user + system time
    bool ran = false;
};

// Spawns the command `runs` times and returns `ran` as false on the first spawn failure or nonzero
// exit. `posix_spawnp` searches PATH, standard output goes to /dev/null, and `wait4` returns the
// child's own CPU time rather than a running total.
ProcessFigures RunProcess(const std::vector<std::string>& command, int runs) {
    std::vector<double> wall, cpu;
    ProcessFigures figures;
    for (int r = 0; r < runs; ++r) {
        std::vector<char*> argv;
        for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // Starts the wall time before the spawn, so process creation is counted.
        const auto start = Clock::now();
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return figures;
        int status = 0;
        rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        wall.push_back(Ms(Clock::now() - start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return figures;
        cpu.push_back((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    }
    figures.wallMs = Median(wall);
    figures.cpuMs = Median(cpu);
    figures.ran = true;
    return figures;
}

// Looks only in these two folders, although `RunProcess` finds midicsv through PATH.
bool MidicsvInstalled() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin"}) {
        if (::access((std::string(folder) + "/midicsv").c_str(), X_OK) == 0) return true;
    }
    return false;
}

void Measure(const std::string& label, const fs::path& midi, const fs::path& work) {
    std::ifstream in(midi, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("\n%s: %s, %zu bytes\n", label.c_str(), midi.filename().c_str(), bytes.size());

    const int runs = 21;
    std::vector<double> inMemory, onDisk;
    std::size_t textSize = 0, events = 0;
    // Times parsing together with text writing. A file the parser refuses is reported after the
    // first run and ends the measurement.
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        const tap::SmfParseResult parsed = tap::ParseSmf(bytes);
        const std::string text = parsed.ok ? tap::ToMidiXml(parsed.file) : std::string();
        inMemory.push_back(Ms(Clock::now() - start));
        if (!parsed.ok) { std::printf("  refused: %s\n", parsed.error.c_str()); return; }
        // Counts sizes and events after the clock has stopped, so they stay out of the timing.
        textSize = text.size();
        events = 0;
        for (const auto& track : parsed.file.tracks) events += track.events.size();
    }
    const fs::path out = work / "out.midxml";
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        // Overwrites the same output path on every run and does not check whether the conversion
        // succeeded.
        tap::ConvertMidiFile(midi.string(), out.string());
        onDisk.push_back(Ms(Clock::now() - start));
    }
    std::printf("  %zu events, %zu bytes of MidiXML\n", events, textSize);
    std::printf("  parse + write text in memory:        %8.2f ms (median of %d)\n", Median(inMemory), runs);
    std::printf("  ConvertMidiFile (read, write, fsync): %8.2f ms (median of %d)\n", Median(onDisk), runs);

    const std::string korvexal = std::string(TAPACCORDO_BINARY_DIR) + "/bin/korvexal";
    const ProcessFigures ours = RunProcess({korvexal, "--MIDToX", midi.string(), out.string()}, runs);
    if (!ours.ran) { std::printf("  korvexal did not run\n"); return; }
    std::printf("  korvexal process: wall %8.2f ms, cpu %8.2f ms (median of %d)\n", ours.wallMs, ours.cpuMs, runs);
    if (!MidicsvInstalled()) {
        std::printf("  midicsv is not installed (apt-get install midicsv): no comparison\n");
        return;
    }
    const ProcessFigures theirs = RunProcess({"midicsv", midi.string(), (work / "out.csv").string()}, runs);
    if (!theirs.ran) { std::printf("  midicsv failed on this file: no comparison\n"); return; }
    std::printf("  midicsv process:  wall %8.2f ms, cpu %8.2f ms (median of %d; writes without flushing to disk)\n", theirs.wallMs, theirs.cpuMs, runs);
    // Guards the CPU ratio against a zero denominator, since very short runs can report no CPU
    // time.
    std::printf("  ratio korvexal / midicsv: wall %.2f, cpu %.2f\n", ours.wallMs / theirs.wallMs,
                theirs.cpuMs > 0 ? ours.cpuMs / theirs.cpuMs : 0.0);
}

}  // namespace

int main() {
    // Has `mkdtemp` replace the X's in place, so `pattern` becomes the created folder's name.
    char pattern[] = "/tmp/korvexal-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const fs::path work = pattern;

    const fs::path corpus = TAPACCORDO_CORPUS_DIR;
    fs::path largest;
    if (fs::is_directory(corpus)) {
        for (const auto& entry : fs::directory_iterator(corpus)) {
            // Picks the largest file with exactly the extension ".mid"; other capitalisations are
            // passed over. The chosen file's size is read again at each comparison.
            if (entry.path().extension() == ".mid" && (largest.empty() || entry.file_size() > fs::file_size(largest))) {
                largest = entry.path();
            }
        }
    }
    if (largest.empty()) std::printf("no corpus at %s: the largest corpus file is skipped\n", corpus.c_str());
    else Measure("largest corpus file", largest, work);

    const Bytes piece = GeneratedPiece(2000, 8);
    const fs::path generated = work / "generated-2000-bars-8-voices.mid";
    // Lets the temporary stream close at the end of this statement, so the bytes are on disk
    // before `Measure` reads them.
    std::ofstream(generated, std::ios::binary).write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
    Measure("generated piece", generated, work);

    // Removes the work folder together with the converted outputs.
    fs::remove_all(work);
    return 0;
}
