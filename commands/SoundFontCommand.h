#pragma once
// Options > SoundFont...: the person chooses the SoundFont file the built-in synthesizer plays.
#include <string>

#include "program/Program.h"

namespace tap {

class BuiltInSynth;

// Asks for a file; a file that is not a SoundFont (or cannot be read) is refused with a message
// and the sound stays as it was. The file taken, for remembering; "" when none was.
std::string ChooseSoundFont(Program& p, BuiltInSynth& synth);

}  // namespace tap
