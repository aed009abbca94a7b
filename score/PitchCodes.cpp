/*
 * Converts between note numbers and pitch codes made of a letter, an accidental sign and an
 * octave, so 60 is "Cn4". NoteToPitchCode spells each pitch class one fixed way, and MakePitchCode
 * keeps a given spelling.
 */
#include "score/PitchCodes.h"

#include <array>

namespace tap {
namespace {

constexpr std::array<const char*, 12> kClassNames = {"Cn", "C#", "Dn", "Eb", "En", "Fn",
                                                     "F#", "Gn", "Ab", "An", "Bb", "Bn"};

int Alteration(char sign) {
    switch (sign) {
        // Uppercase B is a double flat and x a double sharp; any other sign, n included, alters
        // nothing.
        case 'B': return -2;
        case 'b': return -1;
        case '#': return 1;
        case 'x': return 2;
        default: return 0;
    }
}

const char* AccidentalSign(int alteration) {
    switch (alteration) {
        case -2: return "B";
        case -1: return "b";
        case 0: return "n";
        case 1: return "#";
        case 2: return "x";
        default: return "";
    }
}

// Rounds toward minus infinity: for note -1, -1 / 12 is 0, less 1 because the remainder is nonzero
// and the signs differ, which gives "Bn-2".
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int LetterOffset(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

std::string NoteToPitchCode(int note) {
    const int octave = FloorDiv(note, 12) - 1;
    const int pitchClass = note - FloorDiv(note, 12) * 12;
    return std::string(kClassNames[static_cast<std::size_t>(pitchClass)]) + std::to_string(octave);
}

std::string MakePitchCode(std::string_view letter, int alteration, int octave) {
    // Built in place: a reader makes one for every note it reads.
    std::string code(letter);
    code += AccidentalSign(alteration);
    // A single-digit octave is appended as one character; others, such as -1 or 10, go through
    // to_string.
    if (octave >= 0 && octave <= 9)
        code += static_cast<char>('0' + octave);
    else
        code += std::to_string(octave);
    return code;
}

int PitchCodeToNote(std::string_view code) {
    if (code.empty()) return 0;
    const int offset = LetterOffset(code[0]);
    if (offset < 0) return 0;
    const int alteration = code.size() > 1 ? Alteration(code[1]) : 0;
    const int octave = code.size() > 2 && code[2] >= '0' && code[2] <= '9' ? code[2] - '0' : 0;
    // For "Eb4": offset 4, alteration -1, octave 4, so 12 × 5 + 4 - 1 = 63.
    return 12 * (octave + 1) + offset + alteration;
}

}  // namespace tap
