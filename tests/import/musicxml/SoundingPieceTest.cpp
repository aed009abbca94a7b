// What a MusicXML piece sounds as, read back from the slots and their times: bars in the order
// of the file and as long as what they hold, parts at their sounding pitch, each tied note
// struck once, tempo marks within music. Two divisions a crotchet, 120 crotchets a minute
// unless a case says otherwise, every voice in the right hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MusicXmlPiece.h"
#include "ScoreChords.h"
#include "import/musicxml/MusicXmlReader.h"
#include "play/TimedNotes.h"

namespace tap::test {
namespace {

// Bars numbered as given, each holding one semibreve of the pitches C, D, E ... in turn.
std::string Semibreves(const std::vector<std::string>& numbers) {
    // Each bar's markup is appended in file order, so the numbers passed in only label bars and
    // never reorder them.
    std::string bars;
    const std::string steps = "CDEFGAB";
    // The pitch letter wraps after B by i % 7, and only the first bar carries Attributes(2), so
    // every later bar inherits two divisions a crotchet. A semibreve of 8 divisions is four
    // crotchets, 2000 ms at the default tempo, so bar i is struck at 2000·i ms.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        bars += Bar(Measure(numbers[i]), (i == 0 ? Attributes(2) : "") + Note(std::string(1, steps[i % 7]), 4, 8, 1));
    // All bars go into the single part P1, so every press comes from one voice and one hand.
    return Score(Part("P1", bars));
}

// One row of the parameterised tables below; the same test body checks every row, and the optional
// fields switch extra checks on.
struct PieceCase {
    const char* name;
    std::string text;
    // Several pitches struck together are joined before the "@", as in "En3Gn4@0", and presses are
    // listed in time order.
    std::vector<std::string> presses;  // every press of the right hand: "pitches@ms"
    // Matched only when followed by "\r\n", so it must be the end of a report line, not just any
    // part of one.
    std::string reported = {};         // a line of the report, when one is expected
    // Compared with the score's LastBar, which counts by file order and by the labels given; for
    // bars numbered 3, 2, 1 it is 5.
    int lastBar = -1;                  // when given
};

// GoogleTest calls this to print a parameter; printing the name keeps failure output to the case
// instead of the whole MusicXML text.
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class SoundingPiece : public ::testing::TestWithParam<PieceCase> {};

// Each case is read from its text alone, with default options; the report is streamed into every
// failure so that a wrong press can be traced to what the reader said.
TEST_P(SoundingPiece, StrikesEachWrittenNoteOnceAtItsTimeAndSoundingPitch) {
    const PieceCase& c = GetParam();
    // The reader takes the text as lines, so SplitLines must run before ReadMusicXml.
    const MusicXmlResult r = ReadMusicXml(SplitLines(c.text), MusicXmlOptions{});
    // Only right-hand presses are compared, which covers every note since all voices are put in
    // that hand.
    EXPECT_EQ(TimedChords(r.score, r.times, kRightHand), c.presses) << r.report;
    // The report must not contain this phrase, which the failure message ties to a note being
    // dropped.
    EXPECT_EQ(r.report.find("hi ha més notes"), std::string::npos) << "no note dropped:\n" << r.report;
    // An empty reported line means the case expects no particular report line, not that the report
    // is empty.
    if (!c.reported.empty()) {
        EXPECT_NE(r.report.find(c.reported + "\r\n"), std::string::npos) << r.report;
    }
    // -1 is the default and skips the check; zero and above are compared exactly.
    if (c.lastBar >= 0) {
        EXPECT_EQ(r.score.LastBar, c.lastBar);
    }
}

// Bars last what they hold.
const PieceCase kBarLengths[] = {
    {"APickupLastsItsOwnNotes",
     Score(Part("P1", Bar(kPickup, Attributes(2) + Note("G", 4, 2, 1)) + Bar(Measure("1"), Note("C", 5, 8, 1)) +
                          Bar(Measure("2"), Note("D", 5, 8, 1)))),
     {"Gn4@0", "Cn5@500", "Dn5@2500"}, {}, 2},
    {"AFirstBarShorterThanItsSignatureIsAPickup",
     Score(Part("P1", Bar(Measure("1"), Attributes(2, 3, 4) + Note("G", 4, 2, 1)) +
                          Bar(Measure("2"), Note("C", 5, 6, 1)) + Bar(Measure("3"), Note("D", 5, 6, 1)))),
     {"Gn4@0", "Cn5@500", "Dn5@2000"}},
    {"APickupOfRestsLastsWhatTheyFill",
     Score(Part("P1", Bar(kPickup, Attributes(2) + Note("", 0, 2, 1)) + Bar(Measure("1"), Note("C", 5, 8, 1)))),
     {"Cn5@500"}},
    {"APickupOfHiddenRestsLastsWhatTheyFill",
     Score(Part("P1", Bar(kPickup, Attributes(2) + HiddenRest(2, 1)) + Bar(Measure("1"), Note("C", 5, 8, 1)))),
     {"Cn5@500"}},
    {"ATempoMarkInAPickupOfRestsHoldsFromItsPlace",
     Score(Part("P1", Bar(kPickup, Attributes(2) + HiddenRest(2, 1) + TempoMark("60") + HiddenRest(2, 1)) +
                          Bar(Measure("1"), Note("C", 5, 8, 1)) + Bar(Measure("2"), Note("D", 5, 8, 1)))),
     {"Cn5@1500", "Dn5@5500"}},
    {"AVoiceAfterABackupFillsThePickupToItsEnd",
     Score(Part("P1", Bar(kPickup, Attributes(2) + Note("G", 4, 2, 1) + Backup(2) + Note("E", 3, 4, 2)) +
                          Bar(Measure("1"), Note("C", 5, 8, 1)))),
     {"En3Gn4@0", "Cn5@1000"}},
    {"AForwardReachesAsFarAsANote",
     Score(Part("P1", Bar(kPickup, Attributes(2) + Note("G", 4, 2, 1) + Backup(2) + Forward(6)) +
                          Bar(Measure("1"), Note("C", 5, 8, 1)))),
     {"Gn4@0", "Cn5@1500"}},
    {"AnEmptyBarLastsItsSignature",
     Score(Part("P1", Bar(Measure("1"), Attributes(2, 3, 4) + Note("C", 4, 6, 1)) + Bar(Measure("2"), "") +
                          Bar(Measure("3"), Note("D", 4, 6, 1)))),
     {"Cn4@0", "Dn4@3000"}},
    {"APartWithoutATimeSignatureLastsWhatItsBarsHold",
     Score(Part("P1", Bar(Measure("1"), DivisionsOnly(2) + Note("C", 4, 3, 1) + Note("D", 4, 3, 1)) +
                          Bar(Measure("2"), Note("E", 4, 3, 1) + Note("F", 4, 3, 1)))),
     {"Cn4@0", "Dn4@750", "En4@1500", "Fn4@2250"}},
    // The second part's semibreve, in a bar the first part gives three crotchets.
    {"APartWithoutATimeSignatureTakesTheScoresAndKeepsEveryNote",
     Score(Part("P1", Bar(Measure("1"), Attributes(2, 3, 4) + Note("E", 4, 6, 1)) +
                          Bar(Measure("2"), Note("F", 4, 6, 1))) +
           Part("P2", Bar(Measure("1"), DivisionsOnly(2) + Note("C", 3, 8, 1)) +
                          Bar(Measure("2"), Note("D", 3, 6, 1)))),
     {"Cn3En4@0", "Dn3Fn4@2000"}},
    {"APartWithoutATimeSignatureWrittenFirstTakesTheLaterPartsOne",
     Score(Part("P1", Bar(Measure("1"), DivisionsOnly(2) + Note("C", 3, 2, 1)) + Bar(Measure("2"), Note("D", 3, 6, 1))) +
           Part("P2", Bar(Measure("1"), Attributes(2, 3, 4) + Note("E", 4, 6, 1)) +
                          Bar(Measure("2"), Note("F", 4, 6, 1)))),
     {"Cn3En4@0", "Dn3Fn4@1500"}},
};
// Each instance is named after its case's name field, so a failure shows the case by name instead
// of an index.
INSTANTIATE_TEST_SUITE_P(BarLengths, SoundingPiece, ::testing::ValuesIn(kBarLengths),
                         [](const auto& param) { return std::string(param.param.name); });

// A transposing part sounds where it is meant to, and only that part.
const PieceCase kTranspositions[] = {
    {"ATrumpetInBFlatSoundsAToneBelowItsWriting",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Transpose(-2) + Note("D", 5, 4, 1) + Note("E", 5, 4, 1))) +
           Part("P2", Bar(Measure("1"), Attributes(2) + Note("D", 4, 8, 1)))),
     {"Dn4Cn5@0", "Dn5@1000"}},
    {"AnOctaveChangeMovesEveryNoteByOctaves",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Transpose(0, -1) + Note("G", 4, 8, 1)))), {"Gn3@0"}},
    {"AHornInFSoundsAFifthBelow",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Transpose(-7) + Note("C", 5, 4, 1) + Note("G", 4, 4, 1)))),
     {"Fn4@0", "Cn4@1000"}},
};
// Worked example: Transpose(-2) lowers written D5 by two semitones to C5, while P2's D4 is left
// alone, giving the single press "Dn4Cn5@0".
INSTANTIATE_TEST_SUITE_P(Transpositions, SoundingPiece, ::testing::ValuesIn(kTranspositions),
                         [](const auto& param) { return std::string(param.param.name); });

// A tie end continues the tied note of its pitch that ends where it starts, and nothing else.
const PieceCase kTies[] = {
    {"AChainOverThreeBarsIsOneNote",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Note("C", 4, 8, 1, false, TieStart())) +
                          Bar(Measure("2"), Note("C", 4, 8, 1, false, TieStopStart())) +
                          Bar(Measure("3"), Note("C", 4, 8, 1, false, TieStop())) +
                          Bar(Measure("4"), Note("D", 4, 8, 1)))),
     {"Cn4@0", "Dn4@6000"}},
    // Voice 1 strikes C5 on the third beat of bar 2, written before voice 2's tie end.
    {"AnotherVoiceWritingThePitchFirstInTheBarOfTheTieEnd",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Note("G", 4, 8, 1) + Backup(8) + Note("E", 4, 4, 2) +
                                            Note("C", 5, 4, 2, false, TieStart())) +
                          Bar(Measure("2"), Note("A", 4, 4, 1) + Note("C", 5, 4, 1) + Backup(8) +
                                                Note("C", 5, 4, 2, false, TieStop()) + Note("D", 4, 4, 2)))),
     {"En4Gn4@0", "Cn5@1000", "An4@2000", "Dn4Cn5@3000"}},
    // Voice 2 strikes C5 earlier in time than the tie start, written after it.
    {"AnotherVoiceWritingThePitchAfterTheTieStartThoughEarlier",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Note("G", 4, 4, 1) + Note("C", 5, 4, 1, false, TieStart()) +
                                            Backup(8) + Note("C", 5, 4, 2) + Note("E", 4, 4, 2)) +
                          Bar(Measure("2"), Note("C", 5, 4, 1, false, TieStop()) + Note("A", 4, 4, 1) + Backup(8) +
                                                Note("F", 4, 8, 2)))),
     {"Gn4Cn5@0", "En4Cn5@1000", "Fn4@2000", "An4@3000"}},
    {"AChordTiedToAChord",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Note("C", 4, 4, 1, false, TieStart()) +
                                            Note("E", 4, 4, 1, true, TieStart()) + Note("C", 4, 4, 1, false, TieStop()) +
                                            Note("E", 4, 4, 1, true, TieStop())) +
                          Bar(Measure("2"), Note("D", 4, 8, 1)))),
     {"Cn4En4@0", "Dn4@2000"}},
    {"ATieToAnotherPitchStrikesIt",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Note("C", 4, 4, 1, false, TieStart()) +
                                            Note("D", 4, 4, 1, false, TieStop())))),
     {"Cn4@0", "Dn4@1000"}},
    {"ATieEndAfterAGapIsStruck",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Note("C", 4, 8, 1, false, TieStart())) +
                          Bar(Measure("2"), Note("E", 4, 8, 2)) +
                          Bar(Measure("3"), Note("C", 4, 8, 1, false, TieStop())))),
     {"Cn4@0", "En4@2000", "Cn4@4000"}},
    {"ATieFromAPickupGoesOnOverTheFirstBeat",
     Score(Part("P1", Bar(kPickup, Attributes(2) + Note("A", 4, 1, 1) + Note("C", 5, 1, 1, false, TieStart())) +
                          Bar(Measure("1"), Note("C", 5, 6, 1, false, TieStop()) + Note("B", 4, 2, 1)))),
     {"An4@0", "Cn5@250", "Bn4@2000"}},
    {"TiesNeverJoinTwoParts",
     Score(Part("P1", Bar(Measure("1"), Attributes(2) + Note("C", 4, 8, 1, false, TieStart()))) +
           Part("P2", Bar(Measure("1"), Attributes(2) + Note("D", 4, 8, 1)) +
                          Bar(Measure("2"), Note("C", 4, 8, 1, false, TieStop())))),
     {"Cn4Dn4@0", "Cn4@2000"}},
};
// Worked example: C4 tied over three semibreve bars is struck once at 0; the next note, D4, comes
// after three bars of 2000 ms each, at 6000.
INSTANTIATE_TEST_SUITE_P(Ties, SoundingPiece, ::testing::ValuesIn(kTies),
                         [](const auto& param) { return std::string(param.param.name); });

// Bars follow the file; their numbers only label them.
const PieceCase kBarOrder[] = {
    {"ANumberWithALetterBetween", Semibreves({"1", "X1", "2"}), {"Cn4@0", "Dn4@2000", "En4@4000"},
     "1 bar has a number that repeats, goes back or is not a number (the first, numbered \"X1\", is read as bar 2): "
     "bars are read in the order of the file",
     3},
    {"ANumberWithALetterAfter", Semibreves({"1", "2", "2a", "3"}), {"Cn4@0", "Dn4@2000", "En4@4000", "Fn4@6000"},
     "1 bar has a number that repeats, goes back or is not a number (the first, numbered \"2a\", is read as bar 3): "
     "bars are read in the order of the file",
     4},
    {"NumbersStartingAgain", Semibreves({"1", "2", "1", "2"}), {"Cn4@0", "Dn4@2000", "En4@4000", "Fn4@6000"},
     "2 bars have a number that repeats, goes back or is not a number (the first, numbered \"1\", is read as bar 3): "
     "bars are read in the order of the file",
     4},
    {"NumbersGoingBack", Semibreves({"3", "2", "1"}), {"Cn4@0", "Dn4@2000", "En4@4000"},
     "2 bars have a number that repeats, goes back or is not a number (the first, numbered \"2\", is read as bar 4): "
     "bars are read in the order of the file",
     5},
    {"OneNumberForEveryBar", Semibreves({"1", "1", "1"}), {"Cn4@0", "Dn4@2000", "En4@4000"},
     "2 bars have a number that repeats, goes back or is not a number (the first, numbered \"1\", is read as bar 2): "
     "bars are read in the order of the file",
     3},
    {"NoNumbers", Semibreves({"a", "b", "c"}), {"Cn4@0", "Dn4@2000", "En4@4000"},
     "3 bars have a number that repeats, goes back or is not a number (the first, numbered \"a\", is read as bar 1): "
     "bars are read in the order of the file",
     3},
    // Bars 3 and 4 are not in the file: they take no time.
    {"ANumberSkippedAheadLabelsItsBar", Semibreves({"1", "2", "5"}), {"Cn4@0", "Dn4@2000", "En4@4000"}, {}, 5},
};
// The expected report counts the bars whose numbers cannot be used and names the first of them
// with the bar it is read as. The presses stay 2000 ms apart whatever the labels say.
INSTANTIATE_TEST_SUITE_P(BarOrder, SoundingPiece, ::testing::ValuesIn(kBarOrder),
                         [](const auto& param) { return std::string(param.param.name); });

// Tempo marks are held to 10..1000 crotchets a minute.
std::string TwoBarsAt(std::string_view perMinute) {
    // The mark comes before C4 in bar 1, so it sets the pace of all of bar 1. Bar 2's D4 lands
    // after four crotchets at 60000 / tempo ms each: at 10 that is 24000, at 1000 it is 240, and
    // an ignored mark keeps 120, giving 2000.
    return Score(Part("P1", Bar(Measure("1"), Attributes(2) + TempoMark(perMinute) + Note("C", 4, 8, 1)) +
                                Bar(Measure("2"), Note("D", 4, 8, 1))));
}
// The first three rows are clamped and reported. A mark of exactly 10 is kept without a report,
// and 0 or a non-number is dropped without a report.
const PieceCase kTempoMarks[] = {
    {"AlmostNoTempo", TwoBarsAt("1e-300"), {"Cn4@0", "Dn4@24000"},
     "Bar 1: a tempo of 1e-300 crotchets a minute is outside 10 to 1000 and is read as 10"},
    {"AVerySlowTempo", TwoBarsAt("1e-7"), {"Cn4@0", "Dn4@24000"},
     "Bar 1: a tempo of 1e-07 crotchets a minute is outside 10 to 1000 and is read as 10"},
    {"AFarTooFastTempo", TwoBarsAt("1e308"), {"Cn4@0", "Dn4@240"},
     "Bar 1: a tempo of 1e+308 crotchets a minute is outside 10 to 1000 and is read as 1000"},
    {"TheSlowestTempoKept", TwoBarsAt("10"), {"Cn4@0", "Dn4@24000"}},
    {"ATempoOfNothingLeavesTheOneInForce", TwoBarsAt("0"), {"Cn4@0", "Dn4@2000"}},
    {"ATempoThatIsNoNumberLeavesTheOneInForce", TwoBarsAt("fast"), {"Cn4@0", "Dn4@2000"}},
};
INSTANTIATE_TEST_SUITE_P(TempoMarks, SoundingPiece, ::testing::ValuesIn(kTempoMarks),
                         [](const auto& param) { return std::string(param.param.name); });

// Two marks are out of range: 1e-300 at the start of bar 1 and 5000 at the start of bar 2.
TEST(SoundingPiece, ATempoOutsideMusicIsReportedOnceWhateverItsMarks) {
    const std::string text =
        Score(Part("P1", Bar(Measure("1"), Attributes(2) + TempoMark("1e-300") + Note("C", 4, 8, 1)) +
                             Bar(Measure("2"), TempoMark("5000") + Note("D", 4, 8, 1))));
    const MusicXmlResult r = ReadMusicXml(SplitLines(text), MusicXmlOptions{});
    // D4's onset depends only on bar 1's clamped tempo: four crotchets at 10 a minute is 24000 ms.
    // Bar 2's mark acts only from D4 onward.
    EXPECT_EQ(TimedChords(r.score, r.times, kRightHand), (std::vector<std::string>{"Cn4@0", "Dn4@24000"}));
    // This is a common part of every clamp message, so it matches one whatever the mark's value or
    // the bound it is clamped to.
    const std::string told = "crotchets a minute is outside 10 to 1000";
    const auto first = r.report.find(told);
    // An ASSERT is used here because searching again from first + 1 would be meaningless if no
    // first message was found.
    ASSERT_NE(first, std::string::npos) << r.report;
    // A second search starting just past the first hit must fail, so both marks produce a single
    // message between them.
    EXPECT_EQ(r.report.find(told, first + 1), std::string::npos) << r.report;
}

// "Listen from here" at the first bar, the pickup numbered 0, plays the pickup and then the
// first full bar right after it.
TEST(SoundingPiece, ListeningFromThePickupPlaysItAndThenTheFirstBarAtOnce) {
    // The first bar-length case is a crotchet G4 pickup followed by two semibreve bars.
    const MusicXmlResult r = ReadMusicXml(SplitLines(kBarLengths[0].text), MusicXmlOptions{});
    PassageOptions options;
    // The pickup is bar 0, so starting from bar 0 includes it instead of starting at measure 1.
    options.fromBar = 0;
    std::vector<std::pair<std::int64_t, int>> presses;
    // Releases and presses whose message is zero are skipped. Nanoseconds become milliseconds, and
    // the key is the message's second byte masked to seven bits.
    for (const TimedNote& note : BuildPassage(r.score, r.times, options))
        if (note.press && note.message != 0) presses.emplace_back(note.ns / 1000000, (note.message >> 8) & 0x7F);
    // The keys are G4, C5 and D5. C5 follows at 500 ms, the pickup's length, with no gap, and D5
    // comes 2000 ms later.
    EXPECT_EQ(presses, (std::vector<std::pair<std::int64_t, int>>{{0, 67}, {500, 72}, {2500, 74}}));
}

}  // namespace
}  // namespace tap::test
