#pragma once
// The import options of MIDI-derived pieces: the minimum note value that decides which note
// starts form one chord, the time units per bar for files without a time signature, and
// "Playing all notes". Each change reads the open piece again. Window thread only.
#include "program/Program.h"

namespace tap {

// "Minimum note/value": asks for the note divisor.
void AskMinimumNoteValue(Program& p);
// "Time signature": asks for the time units per bar, then enters the All voices mode.
void AskTimeUnitsPerBar(Program& p);
// "Playing all notes": every change of the box, by the player or by the program.
void ApplyPlayAllNotes(Program& p);

// The controls' handlers, wired to the verbs above.
void NotaMinima_Click(Program& p);
void TimeSignature_Click(Program& p);
void Check3_Click(Program& p);

}  // namespace tap
