/*
 * Checks the staff spelling helpers through parameterised gtest suites: how a sounding note number
 * is spelled in a key, which sign a key signature gives a letter, how a pitch code text is read
 * into a staff step, sounding note and name, how pitch-class weights give an estimated key, and
 * which staff a hand's note goes to. Each suite pairs a case struct with a TEST_P and one table of
 * cases, so a new case is one more row. Note numbers count middle C as 60, written C4.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "view/StaffPiece.h"
#include "view/StaffSpelling.h"

namespace tap {
namespace {

// One spelling case: the sounding note number, the key as fifths (negative for flats) with its
// minor flag, and the written name expected back.
struct SpellCase {
    int note;
    Key key;
    const char* name;
};
class SpellingInKey : public ::testing::TestWithParam<SpellCase> {};
TEST_P(SpellingInKey, NoteIsWrittenAsTheKeyHasIt) {
    EXPECT_EQ(PitchName(SpellNote(GetParam().note, GetParam().key)), GetParam().name)
        << "note " << GetParam().note << " in fifths " << GetParam().key.fifths;
}
// The octave number follows the written letter, not the sound: 59 in Gb major is Cb4 and 60 in
// seven sharps is B#3. A note the key does not alter keeps its plain name, so 64 in Ab major stays
// E4.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpellingInKey,
    ::testing::Values(SpellCase{61, {-4, false}, "Db4"},  // a rag in Ab
                      SpellCase{61, {0, false}, "C#4"}, SpellCase{63, {0, false}, "Eb4"},
                      SpellCase{68, {0, false}, "Ab4"}, SpellCase{68, {0, true}, "G#4"},  // A minor's leading note
                      SpellCase{64, {-4, false}, "E4"},   // not Fb outside a key that has it
                      SpellCase{71, {-4, false}, "B4"},   // not Cb
                      SpellCase{65, {6, false}, "E#4"},   // F# major's own seventh
                      SpellCase{59, {-6, false}, "Cb4"},  // Gb major's own fourth, an octave number up
                      SpellCase{60, {7, false}, "B#3"}, SpellCase{66, {-1, false}, "F#4"},
                      SpellCase{70, {2, false}, "Bb4"}, SpellCase{21, {0, false}, "A0"},
                      SpellCase{108, {-3, false}, "C8"}, SpellCase{66, {-6, false}, "Gb4"}));

// One signature case: the count of sharps (positive) or flats (negative), a letter, and its
// expected alteration, +1 sharp, -1 flat, 0 natural.
struct KeyAlterCase {
    int fifths;
    char letter;
    int alter;
};
class KeySignatureAlter : public ::testing::TestWithParam<KeyAlterCase> {};
TEST_P(KeySignatureAlter, LetterTakesTheSignatureSign) {
    EXPECT_EQ(KeyAlter(GetParam().fifths, GetParam().letter), GetParam().alter)
        << GetParam().letter << " in fifths " << GetParam().fifths;
}
// Sharps enter in the order F C G D A E B and flats in B E A D G C F, so four flats reach D (-1)
// but not G, and six sharps reach E (+1) but not B.
INSTANTIATE_TEST_SUITE_P(Keys, KeySignatureAlter,
                         ::testing::Values(KeyAlterCase{-4, 'D', -1}, KeyAlterCase{-4, 'G', 0}, KeyAlterCase{-3, 'D', 0},
                                           KeyAlterCase{2, 'C', 1}, KeyAlterCase{2, 'G', 0}, KeyAlterCase{-1, 'B', -1},
                                           KeyAlterCase{-1, 'E', 0}, KeyAlterCase{0, 'F', 0}, KeyAlterCase{7, 'B', 1},
                                           KeyAlterCase{-7, 'F', -1}, KeyAlterCase{6, 'B', 0}, KeyAlterCase{6, 'E', 1}));

// One code case: the code text, its staff step, its sounding note number and the name PitchName
// prints for it.
struct CodeCase {
    const char* code;
    int step;   // from middle C
    int note;
    const char* name;
};
class PitchCodeOnStaff : public ::testing::TestWithParam<CodeCase> {};
TEST_P(PitchCodeOnStaff, CodeGivesStepNoteAndName) {
    const auto pitch = ReadPitchCode(GetParam().code);
    ASSERT_TRUE(pitch.has_value()) << GetParam().code;
    EXPECT_EQ(StaffStep(*pitch), GetParam().step) << GetParam().code;
    EXPECT_EQ(SoundingNote(*pitch), GetParam().note) << GetParam().code;
    EXPECT_EQ(PitchName(*pitch), GetParam().name);
}
// In the code n is natural, # and b one sharp or flat, x and B two, so Fx4 prints as F##4 and
// sounds 67, and EB3 prints as Ebb3 and sounds 50. The step counts only letter and octave: Cb4
// stays on step 0 though it sounds 59, and B#3 on step -1 though it sounds 60.
INSTANTIATE_TEST_SUITE_P(Codes, PitchCodeOnStaff,
                         ::testing::Values(CodeCase{"Cn4", 0, 60, "C4"}, CodeCase{"Bn3", -1, 59, "B3"},
                                           CodeCase{"Db4", 1, 61, "Db4"}, CodeCase{"C#4", 0, 61, "C#4"},
                                           CodeCase{"Fx4", 3, 67, "F##4"}, CodeCase{"EB3", -5, 50, "Ebb3"},
                                           CodeCase{"Gn2", -10, 43, "G2"}, CodeCase{"F#5", 10, 78, "F#5"},
                                           CodeCase{"Cb4", 0, 59, "Cb4"}, CodeCase{"B#3", -1, 60, "B#3"}));

// Each text breaks the form in one place: no letter, a letter outside A to G, an unknown sign, no
// octave digit, or text after the digit.
TEST(PitchCodeOnStaff, TextsThatAreNoPitchAreRefused) {
    for (const char* text : {"-11", "R00", "H#4", "C?4", "Cn", "CnX"}) EXPECT_FALSE(ReadPitchCode(text).has_value()) << text;
}

// Weights of the pitch classes a piece sounds: the scale, its tonic and fifth twice as long.
std::array<double, 12> ScaleWeights(std::initializer_list<int> scale, int tonic) {
    // Pitch classes the scale leaves out stay at weight 0.
    std::array<double, 12> weights{};
    for (int pc : scale) weights[static_cast<std::size_t>(pc)] = 1;
    weights[static_cast<std::size_t>(tonic)] = 3;
    // The fifth is seven semitones up, wrapped into 0..11, so tonic 8 (Ab) gives 3 (Eb). The tonic
    // and the fifth are written after the scale loop, so its weight of 1 does not overwrite them.
    weights[static_cast<std::size_t>((tonic + 7) % 12)] = 2;
    return weights;
}

struct EstimateCase {
    const char* what;
    std::array<double, 12> weights;
    Key key;
};
class KeyEstimate : public ::testing::TestWithParam<EstimateCase> {};
TEST_P(KeyEstimate, PitchClassesGiveTheKey) {
    const Key key = EstimateKey(GetParam().weights);
    EXPECT_EQ(key.fifths, GetParam().key.fifths) << GetParam().what;
    EXPECT_EQ(key.minor, GetParam().key.minor) << GetParam().what;
}
// Each scale lists its tonic's pitch class first. A harmonic minor holds G# (8) instead of G and
// expects no signature with the minor flag, and the all-zero weights of nothing sounds are
// expected to give fifths 0, major.
INSTANTIATE_TEST_SUITE_P(
    Scales, KeyEstimate,
    ::testing::Values(EstimateCase{"Ab major", ScaleWeights({8, 10, 0, 1, 3, 5, 7}, 8), {-4, false}},
                      EstimateCase{"G major", ScaleWeights({7, 9, 11, 0, 2, 4, 6}, 7), {1, false}},
                      EstimateCase{"A harmonic minor", ScaleWeights({9, 11, 0, 2, 4, 5, 8}, 9), {0, true}},
                      EstimateCase{"E major", ScaleWeights({4, 6, 8, 9, 11, 1, 3}, 4), {4, false}},
                      EstimateCase{"Db major", ScaleWeights({1, 3, 5, 6, 8, 10, 0}, 1), {-5, false}},
                      EstimateCase{"nothing sounds", {}, {0, false}}));

// One staff case: the hand constant, a staff step from middle C and the staff expected for it.
struct StaffChoice {
    int hand;
    int step;
    StaffKind staff;
};
class HandStaff : public ::testing::TestWithParam<StaffChoice> {};
TEST_P(HandStaff, NoteGoesToTheStaffOfItsHandUnlessFarFromIt) {
    EXPECT_EQ(StaffOfNote(GetParam().hand, GetParam().step), GetParam().staff)
        << "hand " << GetParam().hand << " step " << GetParam().step;
}
// A right-hand note moves to the bass staff only from three steps below middle C, and a left-hand
// note moves to the treble only from three steps above; notes far out on their own side, as 20 and
// -20, stay on their hand's staff.
INSTANTIATE_TEST_SUITE_P(Hands, HandStaff,
                         ::testing::Values(StaffChoice{kRightHand, 0, StaffKind::Treble}, StaffChoice{kRightHand, -2, StaffKind::Treble},
                                           StaffChoice{kRightHand, -3, StaffKind::Bass}, StaffChoice{kRightHand, 20, StaffKind::Treble},
                                           StaffChoice{kLeftHand, 0, StaffKind::Bass}, StaffChoice{kLeftHand, 2, StaffKind::Bass},
                                           StaffChoice{kLeftHand, 3, StaffKind::Treble}, StaffChoice{kLeftHand, -20, StaffKind::Bass}));

}  // namespace
}  // namespace tap
