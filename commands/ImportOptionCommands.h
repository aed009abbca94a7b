#pragma once
// The import options of MIDI-derived pieces: the minimum note value that decides which note
// starts form one chord, the time units per bar for files without a time signature, and
// "Playing all notes". Each change reads the open piece again. Window thread only.
#include <cstdint>
#include <string_view>

#include "program/Program.h"

namespace tap {

// The minimum note value an answer gives: its leading number rounded, or 64 when that is 0
// or does not fit a 32-bit integer.
std::int64_t NoteDivisorFromAnswer(std::string_view answer);

// "Minimum note/value".
void NotaMinima_Click(Program& p);
// "Time signature": the time units per bar, then the All voices mode.
void TimeSignature_Click(Program& p);
// "Playing all notes": every change of the box, by the player or by the program.
void Check3_Click(Program& p);

}  // namespace tap
