/*
 * Tests of pitch codes: a letter, a sign and an octave digit, with note 60 as Cn4. The cases show
 * n as natural, # sharp, b flat, x double sharp and B double flat. Codes for notes 12 to 127
 * round-trip.
 */
#include <gtest/gtest.h>

#include "score/PitchCodes.h"

namespace tap {
namespace {

TEST(PitchCodes, RoundTripForEveryStorableNote) {
    // Note 12 is the first with octave 0; below it the octave is negative and the code gets
    // longer, as note 0's "Cn-1" shows.
    for (int note = 12; note <= 127; ++note) {
        const std::string code = NoteToPitchCode(note);
        EXPECT_EQ(code.size(), 3u) << note;
        EXPECT_EQ(PitchCodeToNote(code), note) << code;
    }
}

TEST(PitchCodes, NoteNumbersGiveTheNamedCodes) {
    const std::pair<int, const char*> cases[] = {{60, "Cn4"}, {61, "C#4"}, {63, "Eb4"}, {66, "F#4"}, {68, "Ab4"},
                                                 {70, "Bb4"}, {127, "Gn9"}, {12, "Cn0"}, {64, "En4"}, {0, "Cn-1"}};
    for (const auto& [note, code] : cases) EXPECT_EQ(NoteToPitchCode(note), code) << note;
}

TEST(PitchCodes, CodesGiveTheirNoteNumbers) {
    // A lowercase or unknown letter gives 0. An unknown sign counts as natural, so "C?4" gives 60.
    // An unreadable octave counts as 0, so "CnX" gives 12.
    const std::pair<const char*, int> cases[] = {{"Cn4", 60}, {"C#4", 61}, {"Db4", 61}, {"Bb3", 58}, {"Cb4", 59},
                                                 {"B#3", 60}, {"Fx4", 67}, {"EB4", 62}, {"Cx4", 62}, {"DB4", 60},
                                                 {"Bn3", 59}, {"cn4", 0},  {"Hn4", 0},  {"C?4", 60}, {"CnX", 12},
                                                 {"", 0},     {"Gn0", 19}};
    for (const auto& [code, note] : cases) EXPECT_EQ(PitchCodeToNote(code), note) << code;
}

TEST(PitchCodes, MakePitchCodeWritesLetterSignOctave) {
    EXPECT_EQ(MakePitchCode("G", 1, 5), "G#5");
    EXPECT_EQ(MakePitchCode("B", -1, 3), "Bb3");
    EXPECT_EQ(MakePitchCode("D", -2, 4), "DB4");
    EXPECT_EQ(MakePitchCode("F", 2, 4), "Fx4");
    EXPECT_EQ(MakePitchCode("C", 0, 4), "Cn4");
    // Values no pitch code holds are written out whole, so that the text is no pitch code.
    EXPECT_EQ(MakePitchCode("C", 0, 10), "Cn10");
    EXPECT_EQ(MakePitchCode("A", 0, -1), "An-1");
    EXPECT_EQ(MakePitchCode("E", 3, 0), "E0");
}

}  // namespace
}  // namespace tap
