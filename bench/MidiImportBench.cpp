// What a player waits for when opening a MIDI file: the conversion by korvexal (as a process,
// found as the program finds it), the import (the MidiXML reader with slot building, from the
// file on disk) and the whole "Open Midi File" command, with the peak memory of the converter
// and of the import, for the largest MIDI file of the corpus and a generated piece of 2000 bars
// for 8 voices.
// Prints figures; asserts nothing. Targets: conversion + import of the 2000-bar piece under
// 150 ms, peak memory under 50 MB.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/midixml/Converter.h"
#include "import/midixml/MidiXmlReader.h"
#include "commands/OpenMidiCommands.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

class QuietUi : public tap::Ui {
public:
    int messages = 0;
    std::deque<std::string> files;
    std::string InputBox(std::string_view) override { return {}; }
    void MsgBox(std::string_view) override { ++messages; }
    std::string OpenFileDialog(std::string_view, std::string_view) override {
        if (files.empty()) return {};
        std::string f = files.front();
        files.pop_front();
        return f;
    }
    std::string SaveFileDialog(std::string_view, std::string_view) override { return {}; }
    void Quit() override {}
};

void Quantity(Bytes& out, std::uint32_t value) {
    Bytes groups;
    do {
        groups.push_back(static_cast<std::uint8_t>(value & 0x7F));
        value >>= 7;
    } while (value != 0);
    for (std::size_t i = groups.size(); i-- > 1;) out.push_back(groups[i] | 0x80);
    out.push_back(groups[0]);
}

void Chunk(Bytes& file, const Bytes& body) {
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    file.insert(file.end(), body.begin(), body.end());
}

// Format 1 at 360 ticks per crotchet (2000 bars of 4/4 stay below the 3000000-tick limit), 4/4:
// a conductor track, then each voice plays quavers.
Bytes GeneratedPiece(int bars, int voices) {
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<std::uint8_t>(voices + 1), 0x01, 0x68};
    Chunk(file, {0x00, 0xFF, 0x58, 0x04, 4, 2, 24, 8, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00});
    for (int v = 0; v < voices; ++v) {
        Bytes track = {0x00, 0xFF, 0x03, 0x01, static_cast<std::uint8_t>('A' + v)};
        for (int bar = 0; bar < bars; ++bar)
            for (int q = 0; q < 8; ++q) {
                const auto note = static_cast<std::uint8_t>(40 + v * 5 + (bar * 3 + q) % 12);
                track.insert(track.end(), {0x00, static_cast<std::uint8_t>(0x90 | v), note, 90});
                Quantity(track, 180);
                track.insert(track.end(), {static_cast<std::uint8_t>(0x80 | v), note, 0x40});
            }
        track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
        Chunk(file, track);
    }
    return file;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Mb(long kilobytes) { return static_cast<double>(kilobytes) / 1024.0; }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One converter run as the open command starts it; wall time and the process's peak memory.
bool Convert(const std::string& converter, const std::string& in, const std::string& out, double& ms, double& cpuMs,
             long& peakKb) {
    std::string name = "korvexal", flag = "--MIDToX", a = in, b = out;
    char* argv[] = {name.data(), flag.data(), a.data(), b.data(), nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, converter.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ms = Ms(Clock::now() - start);
    cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall time, and processor time: on a machine shared with other work the wall time also counts
// the waits for a processor.
double ImportOnce(const std::string& midixml, int& slots, double& cpuMs) {
    tap::MidiXmlOptions options;
    options.FitxerMidi = fs::path(midixml).filename().string();
    const double cpuStart = CpuMs();
    const auto start = Clock::now();
    std::ifstream file(midixml, std::ios::binary);
    const tap::MidiXmlResult result = tap::ReadMidiXml(file, options);
    const double ms = Ms(Clock::now() - start);
    cpuMs = CpuMs() - cpuStart;
    slots = result.score.SlotCount[0];
    return ms;
}

// The import alone in a fresh child process, so its peak is not the benchmark's own.
long ImportPeakKb(const std::string& midixml) {
    const pid_t pid = fork();
    if (pid == 0) {
        int slots = 0;
        double cpu = 0;
        ImportOnce(midixml, slots, cpu);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

double OpenCommandOnce(const std::string& midi) {
    QuietUi ui;
    tap::Program p(ui);
    ui.files.push_back(midi);
    const auto start = Clock::now();
    tap::mnuOpenItem2_Click(p);
    return Ms(Clock::now() - start);
}

void Measure(const std::string& label, const std::string& midi, const std::string& converter) {
    const std::string midixml = midi + "xml";
    constexpr int kRuns = 7;
    std::vector<double> convertMs, importMs, openMs, convertCpu, importCpu;
    long converterPeak = 0;
    int slots = 0;
    for (int r = 0; r < kRuns; ++r) {
        double ms = 0, cpu = 0;
        long peak = 0;
        if (!Convert(converter, midi, midixml, ms, cpu, peak)) {
            std::printf("%s: korvexal refused the file\n", label.c_str());
            return;
        }
        convertMs.push_back(ms);
        convertCpu.push_back(cpu);
        converterPeak = std::max(converterPeak, peak);
        importMs.push_back(ImportOnce(midixml, slots, cpu));
        importCpu.push_back(cpu);
    }
    const long importPeak = ImportPeakKb(midixml);
    for (int r = 0; r < kRuns; ++r) openMs.push_back(OpenCommandOnce(midi));
    const double total = Median(convertMs) + Median(importMs);
    std::printf("%s (%ju bytes, %ju bytes of MidiXML, %d right-hand slots)\n", label.c_str(),
                static_cast<std::uintmax_t>(fs::file_size(midi)), static_cast<std::uintmax_t>(fs::file_size(midixml)),
                slots);
    std::printf("  wall:      conversion %8.2f ms   import %8.2f ms   together %8.2f ms (target < 150)\n",
                Median(convertMs), Median(importMs), total);
    std::printf("  processor: conversion %8.2f ms   import %8.2f ms   together %8.2f ms\n", Median(convertCpu),
                Median(importCpu), Median(convertCpu) + Median(importCpu));
    std::printf("  whole Open Midi File command %8.2f ms\n", Median(openMs));
    std::printf("  peak memory: converter %6.1f MB, import %6.1f MB (target < 50)\n", Mb(converterPeak),
                Mb(importPeak));
}

}  // namespace

// With a folder as argument the converted files are written there and kept for inspection.
int main(int argc, char** argv) {
    const std::string converter = tap::FindConverter();
    if (converter.empty()) {
        std::printf("korvexal not found: build it first (target korvexal)\n");
        return 0;
    }
    const bool keep = argc > 1;
    const fs::path work =
        keep ? fs::path(argv[1]) : fs::temp_directory_path() / ("tapaccordo-midixml-bench-" + std::to_string(getpid()));
    fs::create_directories(work);

    const fs::path corpus = TAPACCORDO_CORPUS_DIR;
    fs::path largest;
    if (fs::is_directory(corpus))
        for (const auto& entry : fs::directory_iterator(corpus))
            if (entry.path().extension() == ".mid" && (largest.empty() || entry.file_size() > fs::file_size(largest)))
                largest = entry.path();
    if (!largest.empty()) {
        const fs::path copy = work / largest.filename();
        fs::copy_file(largest, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
        Measure("corpus " + largest.filename().string(), copy.string(), converter);
    } else {
        std::printf("no corpus at %s\n", corpus.c_str());
    }

    const Bytes piece = GeneratedPiece(2000, 8);
    const fs::path generated = work / "generated-2000-bars-8-voices.mid";
    std::ofstream(generated, std::ios::binary).write(reinterpret_cast<const char*>(piece.data()),
                                                     static_cast<std::streamsize>(piece.size()));
    Measure("generated 2000 bars, 8 voices", generated.string(), converter);

    std::error_code ignored;
    if (!keep) fs::remove_all(work, ignored);
    return 0;
}
