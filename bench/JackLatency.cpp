// Keyboard-to-synthesiser time through a running JACK server, three ways, with the same two
// test clients at the ends: connected directly, through the program (engine on the native
// JACK backend), and through the program with RtMidi's JACK ports in between.
//
//   scripts/with-jackd.sh build/bench/jack_latency [--presses N]
//
// "Audio time" is the frame at which the synthesiser receives the note minus the frame at which
// the keyboard sent the key, in milliseconds at the server's rate: what a listener hears.
// "Wall clock" is the server's clock between the keyboard's and the synthesiser's process
// calls: the work and thread hand-overs spent on the way, even within one cycle.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "JackProbe.h"
#include "commands/WindowCommands.h"
#include "program/Program.h"
#include "program/Ui.h"
#include "commands/PlayCommands.h"
#include "play/devices/RtMidiBackend.h"
#include "play/jack/JackMidi.h"
#include "score/ScoreDump.h"

namespace tap {
namespace {

using test::JackProbe;
using namespace std::chrono_literals;

class QuietUi : public Ui {
public:
    std::string InputBox(std::string_view) override { return {}; }
    void MsgBox(std::string_view text) override { std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data()); }
    std::string OpenFileDialog(std::string_view, std::string_view) override { return {}; }
    std::string SaveFileDialog(std::string_view, std::string_view) override { return {}; }
    void Quit() override {}
};

struct Figures {
    std::vector<double> audioMs;
    std::vector<double> wallMs;
    int lost = 0;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// Presses a key (and releases it) `presses` times, each at another frame offset, and times the
// first message each press brings to the synthesiser. A press whose message the server dropped
// in a late cycle (an xrun on a busy machine) is counted as lost and left out of the figures.
void Measure(JackProbe& keyboard, JackProbe& synth, int presses, Figures& figures) {
    const double msPerFrame = 1000.0 / synth.SampleRate();
    keyboard.Clear();
    synth.Clear();
    std::size_t expected = 0;
    // After a loss, wait for stragglers, then count from what has arrived.
    auto resync = [&] {
        ++figures.lost;
        synth.WaitForReceived(synth.ReceivedCount() + 1, 50ms);
        expected = synth.ReceivedCount();
    };
    for (int i = 0; i < presses; ++i) {
        const auto offset = static_cast<std::uint32_t>((i * 37) % 120);
        const std::size_t sentBefore = keyboard.Sent().size();
        keyboard.Send(PackShort(0x90, 70, 100), offset);
        if (!synth.WaitForReceived(expected + 1, 500ms)) {
            resync();
            continue;
        }
        const auto sentLog = keyboard.Sent();
        const auto got = synth.Received()[expected++];
        if (sentLog.size() <= sentBefore || (got.message & 0xF0) != 0x90) {
            resync();
            continue;
        }
        const auto sent = sentLog[sentBefore];
        figures.audioMs.push_back(static_cast<double>(static_cast<std::int64_t>(got.frame - sent.frame)) * msPerFrame);
        figures.wallMs.push_back(static_cast<double>(static_cast<std::int64_t>(got.usecs - sent.usecs)) / 1000.0);
        keyboard.Send(PackShort(0x80, 70, 0), offset);
        if (!synth.WaitForReceived(expected + 1, 500ms)) {
            resync();
            continue;
        }
        ++expected;
    }
}

// A piece with one single-note slot per press for the right hand.
std::string ScoreOfSlots(int slots) {
    std::string dump = "LastBar 1\nVoiceCount 1\nSlotCount 0 " + std::to_string(slots) + "\nBar 0 0 1 1\nBar 0 1 1 1\n";
    for (int s = 1; s <= slots; ++s) {
        dump += "On 0 " + std::to_string(s) + " [Cn4-11]\n";
        dump += "Off 0 " + std::to_string(s) + " [Cn4]\n";
    }
    return dump;
}

int LineEndingWith(const std::vector<std::string>& lines, const std::string& name) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() >= name.size() && lines[i].compare(lines[i].size() - name.size(), name.size(), name) == 0)
            return static_cast<int>(i);
    return -1;
}

bool MeasureThroughProgram(std::unique_ptr<MidiBackend> backend, JackProbe& keyboard, JackProbe& synth, int presses,
                           Figures& figures) {
    QuietUi ui;
    Program p{ui};
    p.midi.AddBackend(std::move(backend));
    WireHandlers(p);
    std::string error;
    if (!ReadScoreDump(ScoreOfSlots(presses), p.score, error)) {
        std::fprintf(stderr, "score: %s\n", error.c_str());
        return false;
    }
    Form_Load(p);
    p.form.List2.SetListIndex(LineEndingWith(p.form.List2.Items(), keyboard.OutName()));
    p.form.List3.SetListIndex(LineEndingWith(p.form.List3.Items(), synth.InName()));
    if (p.form.List2.ListIndex() < 0 || p.form.List3.ListIndex() < 0) {
        std::fprintf(stderr, "the test clients' ports are not in the device lists\n");
        return false;
    }
    synth.Clear();
    StartPlaying(p);
    // Local Control Off goes first; let it arrive before timing starts.
    if (!synth.WaitForReceived(16, 2s)) {
        std::fprintf(stderr, "Local Control Off did not arrive\n");
        StopPlaying(p);
        return false;
    }
    Measure(keyboard, synth, presses, figures);
    StopPlaying(p);
    return true;
}

void PrintRow(const char* path, const Figures& f) {
    std::printf("%-26s %9.3f %9.3f   %9.3f %9.3f   %5d\n", path, Percentile(f.audioMs, 0.5),
                Percentile(f.audioMs, 0.99), Percentile(f.wallMs, 0.5), Percentile(f.wallMs, 0.99), f.lost);
}

int Run(int presses) {
    if (!JackProbe::ServerRunning()) {
        std::fprintf(stderr, "jack_latency: no JACK server is running (scripts/with-jackd.sh starts one)\n");
        return 1;
    }
    JackProbe keyboard("tap_bench_keyboard");
    JackProbe synth("tap_bench_synth");
    if (!keyboard.Ok() || !synth.Ok()) return 1;

    Figures direct, program, rtmidi;
    jack_connect(keyboard.Client(), keyboard.OutName().c_str(), synth.InName().c_str());
    Measure(keyboard, synth, presses, direct);
    jack_disconnect(keyboard.Client(), keyboard.OutName().c_str(), synth.InName().c_str());
    const bool programOk = MeasureThroughProgram(std::make_unique<JackMidi>(), keyboard, synth, presses, program);
    const bool rtmidiOk =
        MeasureThroughProgram(MakeRtMidiBackend(RtMidiSystem::Jack), keyboard, synth, presses, rtmidi);

    std::printf("keyboard-to-synthesiser over %d presses, JACK at %u Hz, %u frames a period\n", presses,
                synth.SampleRate(), jack_get_buffer_size(synth.Client()));
    std::printf("%-26s %19s   %19s\n", "", "audio time (ms)", "wall clock (ms)");
    std::printf("%-26s %9s %9s   %9s %9s   %5s\n", "path", "median", "99th", "median", "99th", "lost");
    PrintRow("direct connection", direct);
    if (programOk) PrintRow("through the program", program);
    if (rtmidiOk) PrintRow("through the program+RtMidi", rtmidi);
    std::printf("cycles the server reported late (xruns) during the run: %d\n", synth.Xruns());
    if (!programOk || !rtmidiOk || program.audioMs.empty() || direct.audioMs.empty()) {
        std::fprintf(stderr, "jack_latency: a path could not be measured\n");
        return 1;
    }
    const double added = Percentile(program.audioMs, 0.5) - Percentile(direct.audioMs, 0.5);
    const double addedWall = Percentile(program.wallMs, 0.5) - Percentile(direct.wallMs, 0.5);
    std::printf("the program adds %.3f ms of audio time (%.3f ms wall clock) at the median; target under 0.2 ms: %s\n",
                added, addedWall, added < 0.2 ? "met" : "NOT MET");
    return 0;
}

}  // namespace
}  // namespace tap

int main(int argc, char** argv) {
    int presses = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--presses") == 0 && i + 1 < argc) {
            presses = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: jack_latency [--presses N]\n");
            return 2;
        }
    }
    return tap::Run(presses);
}
