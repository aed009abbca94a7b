#include "commands/PlayerDevices.h"

#include "play/devices/ComputerKeyboard.h"
#include "play/devices/RtMidiBackend.h"
#include "play/jack/JackMidi.h"
#include "play/jack/JackServerProbe.h"

namespace tap {

namespace {

// What the rows of the back-end table are made with, and what the window needs back.
struct BackendSetup {
    SynthOptions synthOptions;
    BuiltInSynth::OpenedReporter reportSynthOpened;
    ComputerKeyboard* keys = nullptr;
};

struct BackendRow {
    const char* what;  // for the reader of this table
    std::unique_ptr<MidiBackend> (*make)(BackendSetup& setup);
};

std::unique_ptr<MidiBackend> MakeComputerKeyboard(BackendSetup& setup) {
    auto keyboard = std::make_unique<ComputerKeyboard>();
    setup.keys = keyboard.get();
    return keyboard;
}

std::unique_ptr<MidiBackend> MakeBuiltInSynth(BackendSetup& setup) {
    if (!setup.synthOptions.jackServer) setup.synthOptions.jackServer = &RunningJackServerFormat;
    auto synth = std::make_unique<BuiltInSynth>(std::move(setup.synthOptions), std::move(setup.reportSynthOpened));
    synth->Preload();
    return synth;
}

std::unique_ptr<MidiBackend> MakeAlsaSequencer(BackendSetup&) { return MakeRtMidiBackend(RtMidiSystem::AlsaSequencer); }

std::unique_ptr<MidiBackend> MakeJackClient(BackendSetup&) { return std::make_unique<JackMidi>(); }

// In list order; a new back end is a row here.
constexpr BackendRow kPlayerBackends[] = {
    {"the computer keyboard, always the first input line", &MakeComputerKeyboard},
    {"the built-in synthesizer, always the first output line", &MakeBuiltInSynth},
    {"the ALSA sequencer's ports, through RtMidi", &MakeAlsaSequencer},
    // JACK's ports come through the native client, which answers a key in the cycle it arrives.
    {"the JACK server's ports", &MakeJackClient},
};

}  // namespace

std::optional<JackServerFormat> RunningJackServerFormat() {
    const std::optional<JackServerInfo> server = RunningJackServer();
    if (!server) return std::nullopt;
    return JackServerFormat{server->periodFrames, server->sampleRate};
}

ComputerKeyboard* AddPlayerDevices(MidiDevices& devices, SynthOptions synthOptions,
                                   BuiltInSynth::OpenedReporter reportSynthOpened) {
    BackendSetup setup{std::move(synthOptions), std::move(reportSynthOpened)};
    for (const BackendRow& row : kPlayerBackends) devices.AddBackend(row.make(setup));
    return setup.keys;
}

}  // namespace tap
