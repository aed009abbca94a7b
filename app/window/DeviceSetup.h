#pragma once
// The devices the program offers, in their fixed places: the computer keyboard is always the
// first input line and the built-in synthesizer always the first output line, so the two a
// newcomer needs are found at once and a line's index keeps naming the same device. The
// system's MIDI ports follow: the ALSA sequencer's, then the JACK server's.
#include "play/devices/MidiDevices.h"
#include "play/synth/BuiltInSynth.h"

namespace tap {

class ComputerKeyboard;

// Adds every backend in list order; returns the computer keyboard (owned by devices) for the
// window to hand its key events to. reportSynthProblem: see BuiltInSynth.
ComputerKeyboard* AddPlayerDevices(MidiDevices& devices, BuiltInSynth::ProblemReporter reportSynthProblem,
                                   SynthOptions synthOptions = {});

}  // namespace tap
