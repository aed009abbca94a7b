#include "commands/PlayerDevices.h"

#include "play/devices/ComputerKeyboard.h"
#include "play/devices/RtMidiBackend.h"
#include "play/jack/JackMidi.h"
#include "play/jack/JackServerProbe.h"

namespace tap {

std::optional<JackServerFormat> RunningJackServerFormat() {
    const std::optional<JackServerInfo> server = RunningJackServer();
    if (!server) return std::nullopt;
    return JackServerFormat{server->periodFrames, server->sampleRate};
}

ComputerKeyboard* AddPlayerDevices(MidiDevices& devices, BuiltInSynth::ProblemReporter reportSynthProblem,
                                   SynthOptions synthOptions, BuiltInSynth::OpenedReporter reportSynthOpened) {
    auto keyboard = std::make_unique<ComputerKeyboard>();
    ComputerKeyboard* keys = keyboard.get();
    devices.AddBackend(std::move(keyboard));

    if (!synthOptions.jackServer) synthOptions.jackServer = &RunningJackServerFormat;
    auto synth = std::make_unique<BuiltInSynth>(std::move(reportSynthProblem), std::move(synthOptions),
                                                std::move(reportSynthOpened));
    synth->Preload();
    devices.AddBackend(std::move(synth));

    // JACK's ports come through the native client, which answers a key in the cycle it
    // arrives; RtMidi serves the ALSA sequencer.
    devices.AddBackend(MakeRtMidiBackend(RtMidiSystem::AlsaSequencer));
    devices.AddBackend(std::make_unique<JackMidi>());
    return keys;
}

}  // namespace tap
