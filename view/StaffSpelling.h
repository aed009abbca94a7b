#pragma once
// How a note is written on the staff: its letter, alteration and octave, the staff step it sits
// on, and the key that spells the notes of a piece whose file gives sounding notes only.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tap {

struct WrittenPitch {
    char letter = 'C';  // A-G
    int alter = 0;      // -2..2: double flat .. double sharp
    int octave = 4;     // C4 is middle C
    friend bool operator==(const WrittenPitch&, const WrittenPitch&) = default;
};

struct Key {
    int fifths = 0;  // sharps above 0, flats below
    bool minor = false;
    friend bool operator==(const Key&, const Key&) = default;
};

// "Db4" -> D, -1, 4; nothing for a text that is no pitch code (a rest, a voice code).
std::optional<WrittenPitch> ReadPitchCode(std::string_view code);

// The MIDI note a written pitch sounds: C4 is 60.
int SoundingNote(const WrittenPitch& pitch);

// Diatonic steps from middle C: C4 0, D4 1, B3 -1, C5 7. A line or space of the staff each.
int StaffStep(const WrittenPitch& pitch);

// "Eb4", "F#3", "C4", "Bbb2", "F##4".
std::string PitchName(const WrittenPitch& pitch);

// The alteration the key signature gives a letter (Bb major: -1 for B and E, 0 for the rest).
int KeyAlter(int fifths, char letter);

// How a note is best written in a key: the key's own notes as the scale has them, the others
// with the sign nearest the key (a rag in Ab writes Db, not C#; A minor writes G#), never Cb,
// Fb, E#, B# or a double sign unless the key itself uses it.
WrittenPitch SpellNote(int note, const Key& key);

// The same through a key's table of the twelve pitch classes (octaves left at 4), for spelling
// many notes in one key.
std::array<WrittenPitch, 12> SpellingOfKey(const Key& key);
WrittenPitch SpellNoteWith(int note, const std::array<WrittenPitch, 12>& spelling);

// The key whose major or minor profile best matches how long each pitch class sounds (index 0 is
// C); C major when nothing sounds.
Key EstimateKey(const std::array<double, 12>& weights);

}  // namespace tap
