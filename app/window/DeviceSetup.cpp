#include "app/window/DeviceSetup.h"

#include "play/devices/ComputerKeyboard.h"
#include "play/devices/RtMidiBackend.h"
#include "play/jack/JackMidi.h"

namespace tap {

ComputerKeyboard* AddPlayerDevices(MidiDevices& devices, BuiltInSynth::ProblemReporter reportSynthProblem,
                                   SynthOptions synthOptions) {
    auto keyboard = std::make_unique<ComputerKeyboard>();
    ComputerKeyboard* keys = keyboard.get();
    devices.AddBackend(std::move(keyboard));

    auto synth = std::make_unique<BuiltInSynth>(std::move(reportSynthProblem), std::move(synthOptions));
    synth->Preload();
    devices.AddBackend(std::move(synth));

    // JACK's ports come through the native client, which answers a key in the cycle it
    // arrives; RtMidi serves the ALSA sequencer.
    devices.AddBackend(MakeRtMidiBackend(RtMidiSystem::AlsaSequencer));
    devices.AddBackend(std::make_unique<JackMidi>());
    return keys;
}

}  // namespace tap
