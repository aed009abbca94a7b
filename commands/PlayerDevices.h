#pragma once
// The devices the program offers, in their fixed places: the computer keyboard is always the
// first input line and the built-in synthesizer always the first output line, so the two a
// newcomer needs are found at once and a line's index keeps naming the same device. The
// system's MIDI ports follow: the ALSA sequencer's, then the JACK server's.
#include "play/devices/MidiDevices.h"
#include "play/synth/BuiltInSynth.h"

namespace tap {

class ComputerKeyboard;

// Two of the backends, owned by devices: the computer keyboard, for the window to hand its key
// events to, and the built-in synthesizer, whose SoundFont the person may choose.
struct PlayerDeviceHandles {
    ComputerKeyboard* keys = nullptr;
    BuiltInSynth* synth = nullptr;
};

// Adds every backend of the table in PlayerDevices.cpp, in list order. reportSynthOpened: see
// BuiltInSynth. Unless synthOptions names a server or host, the synthesizer plays through JACK in
// the cycle of the program's own JACK client when a server runs at the opening. The ALSA
// library's own error lines are silenced from here on: a device that does not open says so
// through the device's result.
PlayerDeviceHandles AddPlayerDevices(MidiDevices& devices, SynthOptions synthOptions = {},
                                     BuiltInSynth::OpenedReporter reportSynthOpened = nullptr);

// The running JACK server's format, as the built-in synthesizer's path table takes it.
std::optional<JackServerFormat> RunningJackServerFormat();

}  // namespace tap
