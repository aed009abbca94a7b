// Key to first sound through a running JACK server: the program with its built-in synthesizer,
// against the synthesizer library's standalone program with the same SoundFont on the same
// server, in one run. A test keyboard sends a note-on at the start of a cycle; a test ear
// records the frame of the first sample louder than -60 dB; the figure is the difference.
//
//   scripts/with-jackd.sh build/bench/key_to_sound [--presses N]
//   TAPACCORDO_JACK_PERIOD=64 scripts/with-jackd.sh build/bench/key_to_sound
//
// Rows: the standalone synthesizer; the program rendering in its own JACK client's cycle (what
// it does); the program through the synthesizer library's JACK client (what it did before).
#include <jack/jack.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "JackEar.h"
#include "JackProbe.h"
#include "ProgramUnderBench.h"
#include "commands/PlayCommands.h"
#include "commands/PlayerDevices.h"
#include "commands/WindowCommands.h"
#include "play/devices/ShortMessage.h"
#include "program/Program.h"
#include "score/ScoreDump.h"

extern char** environ;

namespace tap {
namespace {

using namespace std::chrono_literals;
using test::JackEar;
using test::JackProbe;

constexpr float kHeard = 1e-3f;  // -60 dB
// The key pressed, which the piece's slots also play: above the split note, for the right hand.
constexpr int kKey = 72;
constexpr const char* kKeyInDump = "Cn5";
constexpr int kVelocity = 100;  // pressed; the program sends what its balance makes of it

struct Figures {
    std::vector<double> frames;
    int lost = 0;
    int velocity = 0;  // of the note-ons that sounded
};

// Presses the key at the start of a cycle `presses` times, each once the last has died away.
void Measure(JackProbe& keyboard, JackEar& ear, int presses, int velocity, Figures& figures) {
    for (int i = 0; i < presses; ++i) {
        if (!ear.WaitQuiet(3s)) {
            ++figures.lost;
            continue;
        }
        ear.Arm();
        const std::size_t sentBefore = keyboard.Sent().size();
        keyboard.Send(PackShort(0x90, kKey, static_cast<std::uint8_t>(velocity)), 0);
        const std::uint64_t heard = ear.WaitHeard(500ms);
        const auto sent = keyboard.Sent();
        keyboard.Send(PackShort(0x80, kKey, 0), 0);
        if (heard == 0 || sent.size() <= sentBefore) {
            ++figures.lost;
            continue;
        }
        figures.frames.push_back(static_cast<double>(static_cast<std::int64_t>(heard - sent[sentBefore].frame)));
    }
}

// The program plays a piece of that one note, the keyboard's port as its input and the built-in
// synthesizer as its output; `options` chooses how the synthesizer reaches JACK.
bool MeasureProgram(SynthOptions options, JackProbe& keyboard, JackEar& ear, int presses, Figures& figures) {
    bench::QuietUi ui;
    Program p{ui};
    AddPlayerDevices(p.midi, std::move(options));
    WireHandlers(p);
    std::string error;
    if (!ReadScoreDump(bench::ScoreOfSlots(presses, kKeyInDump), p.score, error)) {
        std::fprintf(stderr, "score: %s\n", error.c_str());
        return false;
    }
    Form_Load(p);
    p.form.List2.SetListIndex(bench::LineEndingWith(p.form.List2.Items(), keyboard.OutName()));
    p.form.List3.SetListIndex(0);  // the built-in synthesizer
    if (p.form.List2.ListIndex() < 0) {
        std::fprintf(stderr, "the test keyboard is not in the input list\n");
        return false;
    }
    StartPlaying(p);
    // Whichever client renders, its left channel is the one with "left" in its name.
    const char** ports = jack_get_ports(ear.Client(), "left$", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    std::string left;
    for (const char** port = ports; port && *port; ++port)
        if (std::strncmp(*port, "tap_k2s_fluid:", 14) != 0) left = *port;
    if (ports) jack_free(ports);
    const bool heard = !left.empty() && ear.Hear(left);
    if (heard) Measure(keyboard, ear, presses, kVelocity, figures);
    for (const RecordedMessage& sent : p.midi.Recorder.Messages())
        if ((sent.message & 0xF0) == 0x90 && sent.message >> 16 != 0) figures.velocity = static_cast<int>(sent.message >> 16);
    if (!heard) std::fprintf(stderr, "the program's sound did not reach JACK\n");
    StopPlaying(p);
    return heard;
}

// The standalone synthesizer, reading commands from a pipe we hold open; its client's ports
// are tap_k2s_fluid:midi_00, :left and :right.
class Standalone {
public:
    Standalone(const std::string& soundFont, double rate) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string rateText = std::to_string(static_cast<int>(rate));
        std::vector<std::string> args = {"fluidsynth", "-a", "jack", "-m", "jack", "-g", "0.6", "-r", rateText,
                                         "-o", "audio.jack.id=tap_k2s_fluid", "-o", "midi.jack.id=tap_k2s_fluid",
                                         "-o", "audio.jack.autoconnect=0", "-o", "synth.cpu-cores=1", soundFont};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "fluidsynth", &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        stdin_ = fds[1];
    }
    ~Standalone() {
        if (stdin_ >= 0) close(stdin_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool WaitForPorts(jack_client_t* client) const {
        for (int i = 0; i < 300 && pid_ > 0; ++i) {
            if (jack_port_by_name(client, "tap_k2s_fluid:midi_00") && jack_port_by_name(client, "tap_k2s_fluid:left"))
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

private:
    pid_t pid_ = 0;
    int stdin_ = -1;
};

void PrintRow(const char* path, const Figures& f, double msPerFrame) {
    const double median = bench::Percentile(f.frames, 0.5);
    std::printf("%-48s %8.0f %8.3f %8.0f   %4zu %4d\n", path, median, median * msPerFrame,
                bench::Percentile(f.frames, 0.99), f.frames.size(), f.lost);
}

int Run(int presses) {
    if (!JackProbe::ServerRunning()) {
        std::fprintf(stderr, "key_to_sound: no JACK server is running (scripts/with-jackd.sh starts one)\n");
        return 1;
    }
    const std::string soundFont = FindSoundFont();
    if (soundFont.empty()) {
        std::fprintf(stderr, "key_to_sound: no General MIDI SoundFont is installed\n");
        return 1;
    }
    JackProbe keyboard("tap_k2s_keyboard");
    JackEar ear("tap_k2s_ear", kHeard);
    if (!keyboard.Ok() || !ear.Ok()) return 1;
    const double rate = jack_get_sample_rate(ear.Client());
    const auto period = jack_get_buffer_size(ear.Client());

    // The program first: the standalone synthesizer then gets the velocity the program sent.
    Figures standalone, inCycle, ownClient;
    SynthOptions own;
    own.soundFont = soundFont;
    const bool inCycleOk = MeasureProgram(own, keyboard, ear, presses, inCycle);
    own.jackServer = &RunningJackServerFormat;  // the library's own JACK client, as before
    const bool ownClientOk = MeasureProgram(own, keyboard, ear, presses, ownClient);
    {
        Standalone fluid(soundFont, rate);
        if (!fluid.WaitForPorts(ear.Client())) {
            std::fprintf(stderr, "key_to_sound: the standalone synthesizer (fluidsynth) did not start\n");
            return 1;
        }
        jack_connect(keyboard.Client(), keyboard.OutName().c_str(), "tap_k2s_fluid:midi_00");
        if (ear.Hear("tap_k2s_fluid:left"))
            Measure(keyboard, ear, presses, inCycle.velocity > 0 ? inCycle.velocity : kVelocity, standalone);
    }

    const double msPerFrame = 1000.0 / rate;
    std::printf("key to first sound over %d presses (velocity %d reaching the synth), JACK at %.0f Hz, %u frames a "
                "period, %s\n", presses, inCycle.velocity, rate, period, soundFont.c_str());
    std::printf("%-48s %8s %8s %8s   %4s %4s\n", "path", "median", "(ms)", "99th", "n", "lost");
    PrintRow("standalone synthesizer (fluidsynth)", standalone, msPerFrame);
    if (inCycleOk) PrintRow("program, rendering in its own cycle", inCycle, msPerFrame);
    if (ownClientOk) PrintRow("program, through the library's JACK client", ownClient, msPerFrame);
    if (!inCycleOk || standalone.frames.empty() || inCycle.frames.empty()) {
        std::fprintf(stderr, "key_to_sound: a path could not be measured\n");
        return 1;
    }
    // One frame is added to both medians: a sound in the very first frame is not infinitely fast.
    const double ratio =
        (bench::Percentile(inCycle.frames, 0.5) + 1) / (bench::Percentile(standalone.frames, 0.5) + 1);
    std::printf("program / standalone (medians, frames + 1): %.3f; target at most 1.05: %s\n", ratio,
                ratio <= 1.05 ? "met" : "NOT MET");
    return 0;
}

}  // namespace
}  // namespace tap

int main(int argc, char** argv) {
    int presses = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--presses") == 0 && i + 1 < argc) {
            presses = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: key_to_sound [--presses N]\n");
            return 2;
        }
    }
    return tap::Run(presses);
}
