#pragma once
// Pitch codes: three characters, letter A-G, accidental sign (B b n # x), octave digit;
// C4 is MIDI note 60.
#include <string>
#include <string_view>

namespace tap {

// 60 -> "Cn4", 61 -> "C#4". Notes below 12 give octave -1 and four characters ("Cn-1");
// only 12..127 fit the score model.
std::string NoteToPitchCode(int note);

// Semitones of a note letter (C to B, capital) above C in its octave; -1 for any other character.
int LetterOffset(char letter);

// ("G", 1, 5) -> "G#5". An alteration outside -2..2 has no sign: the sign is left out.
std::string MakePitchCode(std::string_view letter, int alteration, int octave);

// "Cn4" -> 60, "Db4" -> 61, "Fx4" -> 67; a first character outside A-G gives 0.
// Reads only the first three characters; a shorter text counts missing ones as 0.
int PitchCodeToNote(std::string_view code);

}  // namespace tap
