#pragma once
// The devices the program offers, in their fixed places: the computer keyboard is always the
// first input line and the built-in synthesizer always the first output line, so the two a
// newcomer needs are found at once and a line's index keeps naming the same device. The
// system's MIDI ports follow: the ALSA sequencer's, then the JACK server's.
#include "play/devices/MidiDevices.h"
#include "play/synth/BuiltInSynth.h"

namespace tap {

class ComputerKeyboard;

// Adds every backend of the table in PlayerDevices.cpp, in list order; returns the computer
// keyboard (owned by devices) for the window to hand its key events to. reportSynthOpened: see
// BuiltInSynth. Unless synthOptions names one, the synthesizer looks for a running JACK server at
// each opening.
ComputerKeyboard* AddPlayerDevices(MidiDevices& devices, SynthOptions synthOptions = {},
                                   BuiltInSynth::OpenedReporter reportSynthOpened = nullptr);

// The running JACK server's format, as the built-in synthesizer's path table takes it.
std::optional<JackServerFormat> RunningJackServerFormat();

}  // namespace tap
