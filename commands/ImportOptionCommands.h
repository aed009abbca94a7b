#pragma once
// The import options of MIDI-derived pieces: the minimum note value that decides which note
// starts form one chord, the time units per bar for files without a time signature, and
// "Playing all notes". Each change reads the open piece again. Window thread only.
#include "program/Program.h"

namespace tap {

// "Minimum note/value".
void NotaMinima_Click(Program& p);
// "Time signature": the time units per bar, then the All voices mode.
void TimeSignature_Click(Program& p);
// "Playing all notes": every change of the box, by the player or by the program.
void Check3_Click(Program& p);

}  // namespace tap
