/*
 * Tests of the MusicXML reader that build score text with the piece helpers and check the
 * resulting slots, grids, bar tables, report, status and diagnostics. The fixture runs the scan
 * half and then the build half on one MusicXmlImport and one result, so a test can look at the
 * intermediate grids in x as well as the finished score in r. Every fixture read also checks the
 * score invariants. Parameterised suites cover the voice ranges of the two hands and files that
 * reach past the reader's tables. One test shows that ReadMusicXml in one call gives what the two
 * halves give.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "MusicXmlPiece.h"
#include "import/musicxml/MusicXmlReader.h"
#include "score/ScoreDump.h"
#include "score/ScoreModel.h"

namespace tap {
namespace {

using test::Attributes;
using test::Backup;
using test::Bar;
using test::Note;
using test::Part;
using test::Score;
using test::TieStart;
using test::TieStop;

// Wraps one bar in a part named P1 inside a score. The whole opening tag is passed in so that a
// test can vary the measure's attributes.
std::string OneBarScore(const std::string& openTag, const std::string& body) {
    return Score(Part("P1", Bar(openTag, body)));
}

// Puts each line on a line of its own, so that all the invariant problems print in one failure
// message. No lines give an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Reads in the two halves, keeping the working values, so that the grids can be looked at too.
class MusicXmlReading : public ::testing::Test {
protected:
    MusicXmlOptions options;  // all voices to the right hand unless a test says otherwise
    // The lines of the latest read. x is built from this member rather than from the argument of
    // ReadLines.
    std::vector<std::string> fileLines;
    // The working values of the latest read: the grids, MaxDivisions and the line lookup. Each
    // read replaces them.
    std::unique_ptr<MusicXmlImport> x;
    // Reset to a default result before each read, so nothing carries over from an earlier read in
    // the same test.
    MusicXmlResult r;

    // The scan runs before the build, on the same import and the same result. The invariant check
    // uses EXPECT rather than ASSERT, so a broken score still lets the test's own checks report.
    void ReadLines(std::vector<std::string> newLines) {
        fileLines = std::move(newLines);
        x = std::make_unique<MusicXmlImport>(fileLines);
        r = MusicXmlResult{};
        ScanMusicXml(*x, options, r);
        BuildMusicXmlScore(*x, options, r);
        const auto problems = CheckScoreInvariants(r.score);
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    }
    // Splits the text into lines first, so that a test gives the score as one string.
    void Read(const std::string& text) { ReadLines(test::SplitLines(text)); }

    // The text of the keys pressed at a slot of a hand. Slots count from 1.
    const std::string& On(int hand, int slot) const { return r.score.SlotNotesOn(hand, slot); }
    // The text of the keys released at a slot. A slot one past SlotCount reads empty in the tests
    // below.
    const std::string& Off(int hand, int slot) const { return r.score.SlotNotesOff(hand, slot); }
    // Collects the first slot of every bar from 0 to lastBar, so a whole table can be compared at
    // once. For example, lastBar 3 gives four entries.
    std::vector<int> BarTable(int hand, int kind, int lastBar) const {
        std::vector<int> firsts;
        for (int bar = 0; bar <= lastBar; ++bar) firsts.push_back(r.score.BarFirstSlot(hand, kind, bar));
        return firsts;
    }
    // The "\r\n" that ends every report line makes this match whole lines only. For example,
    // "Measures:1" does not match a report holding "Measures:12".
    bool Reported(const std::string& line) const { return r.report.find(line + "\r\n") != std::string::npos; }
};

// A note tag with no attributes gets a slot and moves the position by its duration. E4 therefore
// lands on tick 2.
TEST_F(MusicXmlReading, ANoteTagWithoutAttributesIsANoteLikeAnyOther) {
    const std::string bare =
        "      <note>\n        <pitch>\n          <step>D</step>\n          <octave>4</octave>\n"
        "          </pitch>\n        <duration>2</duration>\n        <voice>1</voice>\n        </note>\n";
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + bare + Note("E", 4, 2, 1)))));
    EXPECT_EQ(r.score.SlotCount[0], 2);
    EXPECT_EQ(On(0, 1), "Dn4-11");
    EXPECT_EQ(On(0, 2), "En4-11");
    EXPECT_EQ(x->grids.GridNotesOn(0, 1, 2), "En4");  // the bare note moved the position
}

// With 2 divisions a crotchet, G4's 4 divisions move the position from tick 0 to tick 4, where D4
// is pressed. The chord's first note sets the shared start.
TEST_F(MusicXmlReading, ChordNotesStartTogetherAndThePositionMovesByTheChordsLastNote) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">",
                              Attributes(2) + Note("C", 4, 2, 1) + Note("E", 4, 2, 1, true) +
                                  Note("G", 4, 4, 1, true) + Note("D", 4, 2, 1)))));
    EXPECT_EQ(x->grids.GridNotesOn(0, 1, 4), "Dn4");
    EXPECT_EQ(r.score.SlotCount[0], 2);
    EXPECT_EQ(On(0, 1), "Cn4En4Gn4-11-11-11");
    EXPECT_EQ(On(0, 2), "Dn4-11");
    // C4 and E4 end on tick 2, before D4's press, so they make up the first release.
    EXPECT_EQ(Off(0, 1), "Cn4En4");
    // G4's end and D4's, after the last press, are both the last key's release.
    EXPECT_EQ(Off(0, 2), "Dn4Gn4");
    EXPECT_EQ(Off(0, 3), "");
}

// The voice-2 rest and C5 share tick 0. The rest's code Gn0 stays in the grid, but the pitch
// ordering leaves it out of the slot.
TEST_F(MusicXmlReading, ARestAndANoteOfAnotherVoiceShareACellAndTheRestDropsOut) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 8, 1) + Backup(8) +
                                                          Note("", 0, 2, 2) + Note("E", 4, 6, 2)))));
    EXPECT_EQ(x->grids.GridNotesOn(0, 1, 0), "Gn0Cn5");
    EXPECT_EQ(x->grids.GridVoices(0, 1, 0), "-12-11");
    EXPECT_EQ(On(0, 1), "Cn5-11");
    EXPECT_EQ(On(0, 2), "En4-12");
    // The second press ran ahead of every release: the catch-up put C5 E4 at release 2, and the
    // ends on the bar line then replaced it.
    EXPECT_EQ(Off(0, 1), "");
    EXPECT_EQ(Off(0, 2), "En4Cn5");
}

// In the slot, C3 comes before C5 because the slot text is sorted by pitch, not by part. The
// report gives the voice count and the bar count, each ended by CRLF.
TEST_F(MusicXmlReading, TheSecondPartsVoiceOneBecomesVoiceTwo) {
    options.fileName = "duo.xml";
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 8, 1))) +
               Part("P2", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 3, 8, 1)))));
    EXPECT_EQ(On(0, 1), "Cn3Cn5-12-11");
    EXPECT_EQ(r.score.VoiceCount, 2);
    EXPECT_EQ(r.report, "No. of voices:2\r\nMeasures:1\r\n");
    EXPECT_EQ(r.status, "MusicXML File: duo.xml");
    EXPECT_TRUE(DiagnosticTexts(r.diagnostics).empty());
    // Without a header the earlier texts stand.
    EXPECT_FALSE(r.title);
    EXPECT_FALSE(r.composer);
    EXPECT_FALSE(r.pag1);
}

// The bar after bar 2 has no number, so it becomes bar 3. The table shows bar 0's G4 at slot 1 and
// bar 1's C5 at slot 2.
TEST_F(MusicXmlReading, AnImplicitFirstBarIsBarZeroAndAnUnnumberedBarFollowsThePrevious) {
    Read(Score(Part("P1", Bar("<measure implicit=\"yes\" number=\"0\">", Attributes(2) + Note("G", 4, 2, 1)) +
                              Bar("<measure number=\"1\">", Note("C", 5, 8, 1)) +
                              Bar("<measure number=\"2\">", Note("", 0, 8, 1)) +
                              Bar("<measure width=\"300\">", Note("D", 5, 8, 1)))));
    EXPECT_EQ(r.score.LastBar, 3);
    // Bar 2 holds a rest alone: it has no slot and shares its first slots with bar 3.
    EXPECT_EQ(BarTable(0, kKindOn, 3), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(BarTable(0, kKindOff, 3), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(On(0, 3), "Dn5-11");
    EXPECT_TRUE(Reported("Measures:3"));
}

// The tied minim starts on tick 4 of an 8-tick bar. Its 4 ticks plus the 4 of the continuation end
// on tick 4 of bar 2.
TEST_F(MusicXmlReading, AMinimTiedAcrossTheBarLineIsStoredOnceWithItsEndInTheNextBar) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">",
                              Attributes(2) + Note("", 0, 4, 1) + Note("C", 4, 4, 1, false, TieStart())) +
                              Bar("<measure number=\"2\">",
                                  Note("C", 4, 4, 1, false, TieStop()) + Note("", 0, 4, 1)))));
    EXPECT_EQ(x->grids.GridNotesOn(0, 1, 4), "Cn4");
    EXPECT_EQ(x->grids.GridNotesOff(0, 2, 4), "Cn4");  // four crotchets from the third beat
    EXPECT_EQ(x->grids.GridNotesOff(0, 2, 0), "");     // not the minim's own end
    EXPECT_EQ(x->grids.GridNotesOn(0, 2, 4), "Gn0");   // the skipped minim still moved the position
    EXPECT_EQ(r.score.SlotCount[0], 1);
    EXPECT_EQ(On(0, 1), "Cn4-11");
    EXPECT_EQ(Off(0, 1), "Cn4");
    EXPECT_EQ(r.score.BarFirstSlot(0, kKindOff, 2), 1);  // released within bar 2
}

// Each voice's notes last 8 ticks, one whole bar. The tied C5 therefore ends on tick 0 of bar 3,
// next to voice 2's G3.
TEST_F(MusicXmlReading, ATieOverTheBarLineInTwoVoicesIsJoinedAndItsContinuationSkipped) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 8, 1, false, TieStart()) +
                                                          Backup(8) + Note("E", 4, 8, 2)) +
                              Bar("<measure number=\"2\">", Note("G", 3, 8, 2) + Backup(8) +
                                                              Note("C", 5, 8, 1, false, TieStop())))));
    EXPECT_EQ(x->grids.GridNotesOn(0, 1, 0), "En4Cn5");
    EXPECT_EQ(x->grids.GridNotesOn(0, 2, 0), "Gn3");
    EXPECT_EQ(x->grids.GridNotesOff(0, 2, 0), "En4");
    EXPECT_EQ(x->grids.GridNotesOff(0, 3, 0), "Gn3Cn5");
    EXPECT_EQ(r.score.VoiceCount, 2);
}

// C4 ends on tick 2 and the rest fills ticks 2 to 4. D4 and E3's end and the rest's end then meet
// on tick 4.
TEST_F(MusicXmlReading, ARestsOnlyTickHidesTheNextEndingsAndTheHeldNoteIsReleasedAtTheNextBar) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 2, 1) + Note("", 0, 2, 1) +
                                                          Note("D", 4, 4, 1) + Backup(8) + Note("E", 3, 4, 2)) +
                              Bar("<measure number=\"2\">", Note("F", 4, 8, 1)))));
    EXPECT_EQ(x->grids.GridNotesOff(0, 1, 4), "En3Gn0");
    EXPECT_EQ(r.score.SlotCount[0], 3);
    EXPECT_EQ(On(0, 1), "En3Cn4-12-11");
    EXPECT_EQ(On(0, 2), "Dn4-11");
    EXPECT_EQ(On(0, 3), "Fn4-11");
    EXPECT_EQ(Off(0, 1), "Cn4");
    EXPECT_EQ(Off(0, 2), "Dn4");        // E3's end came right after the rest: no release of its own
    EXPECT_EQ(Off(0, 3), "Fn4En3");     // so bar 2's first release lets it go
}

// Voice 2 and voice 4 are put in front of what the cell holds, and voices 1 and 3 after it. This
// gives F D C E in the grid, while the slot text is sorted by pitch.
TEST_F(MusicXmlReading, VoicesOneAndThreeAreAppendedAndTheOthersPrepended) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 8, 1) + Backup(8) +
                                                          Note("D", 4, 8, 2) + Backup(8) + Note("E", 4, 8, 3) +
                                                          Backup(8) + Note("F", 4, 8, 4)))));
    EXPECT_EQ(x->grids.GridNotesOn(0, 1, 0), "Fn4Dn4Cn4En4");
    EXPECT_EQ(x->grids.GridVoices(0, 1, 0), "-14-12-11-13");
    // The releases of bar 2, tick 0 keep the same order as the presses of the cell.
    EXPECT_EQ(x->grids.GridNotesOff(0, 2, 0), "Fn4Dn4Cn4En4");
    EXPECT_EQ(On(0, 1), "Cn4Dn4En4Fn4-11-12-13-14");
}

// One choice of hand ranges, with the press texts expected for each hand. allVoices true leaves
// the fixture's options as they are.
struct HandCase {
    const char* name;
    bool allVoices;
    const char* right;
    const char* left;
    std::vector<std::string> rightSlots;
    std::vector<std::string> leftSlots;
};

// The reading fixture, with a HandCase parameter for each instance.
class HandChoice : public MusicXmlReading, public ::testing::WithParamInterface<HandCase> {};

// Voices 1, 0, 2 and 3 are pressed in turn, two ticks apart. Whatever no range holds is dropped,
// and it still counts toward VoiceCount.
TEST_P(HandChoice, VoicesGoToTheHandWhoseRangeHoldsThemAndTheRightHandWins) {
    const HandCase& c = GetParam();
    if (!c.allVoices) {
        options.allVoices = false;
        options.rightHandVoices = c.right;
        options.leftHandVoices = c.left;
    }
    // E4 has no <voice> line: it takes voice 0, which a stored note leaves behind.
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 2, 1) + Note("E", 4, 2, 0) +
                                                          Note("G", 4, 2, 2) + Note("B", 4, 2, 3)))));
    // The slot texts of both hands in order: slot 1 up to each hand's SlotCount.
    std::vector<std::string> right, left;
    for (int s = 1; s <= r.score.SlotCount[0]; ++s) right.push_back(On(0, s));
    for (int s = 1; s <= r.score.SlotCount[1]; ++s) left.push_back(On(1, s));
    EXPECT_EQ(right, c.rightSlots);
    EXPECT_EQ(left, c.leftSlots);
    EXPECT_EQ(r.score.VoiceCount, 3);
    // The ranges read by are those the program keeps.
    EXPECT_EQ(r.rightHandVoices, c.allVoices ? "1-100" : c.right);
    EXPECT_EQ(r.leftHandVoices, c.allVoices ? "0" : c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, HandChoice,
    ::testing::Values(HandCase{"AllVoices", true, "", "", {"Cn4-11", "Gn4-12", "Bn4-13"}, {"En4-10"}},
                      HandCase{"Overlapping", false, "1-2", "2-3", {"Cn4-11", "Gn4-12"}, {"Bn4-13"}},
                      // C4 is in neither range and not stored, so E4 keeps its voice 1 and is dropped too.
                      HandCase{"Single", false, "3", "0", {"Bn4-13"}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The fixture's default options read all voices. The ranges given here are replaced by 1-100 for
// the right hand and 0 for the left.
TEST_F(MusicXmlReading, AllVoicesModeResetsTheHandRanges) {
    options.rightHandVoices = "2";
    options.leftHandVoices = "1";
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 8, 1)))));
    EXPECT_EQ(r.rightHandVoices, "1-100");
    EXPECT_EQ(r.leftHandVoices, "0");
    EXPECT_EQ(On(0, 1), "Cn4-11");
}

// Bar 12 holds 4 + 4 + 2 = 10 divisions against 8 for a 4/4 bar at 2 divisions. E4 is dropped and
// the report says so. LastBar is 12 although bars 2 to 11 never appear.
TEST_F(MusicXmlReading, ANoteOverrunningItsBarIsReportedAndDropped) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 3, 8, 1)) +
                              Bar("<measure number=\"12\">",
                                  Note("C", 4, 4, 1) + Note("D", 4, 4, 1) + Note("E", 4, 2, 1)))));
    EXPECT_TRUE(Reported("en el compàs12 hi ha més notes"));
    EXPECT_EQ(r.score.SlotCount[0], 3);
    EXPECT_EQ(On(0, 3), "Dn4-11");
    EXPECT_EQ(r.score.LastBar, 12);
}

// The grace note has no duration. Dropping it leaves C4 at the start of the bar.
TEST_F(MusicXmlReading, AGraceNoteIsDroppedAndTheNotesAfterItAreNot) {
    const std::string grace =
        "      <note default-x=\"5\">\n        <grace slash=\"yes\"/>\n        <pitch>\n"
        "          <step>D</step>\n          <octave>4</octave>\n          </pitch>\n"
        "        <voice>1</voice>\n        </note>\n";
    Read(Score(Part("P1", Bar("<measure number=\"1\">",
                              Attributes(2) + grace + Note("C", 4, 4, 1) + Note("E", 4, 4, 1)))));
    EXPECT_EQ(r.score.SlotCount[0], 2);
    EXPECT_EQ(On(0, 1), "Cn4-11");
    EXPECT_EQ(On(0, 2), "En4-11");
}

// Only page-one credit words that are neither title nor composer credit reach the report. Page
// two's credit is not reported at all.
TEST_F(MusicXmlReading, TheHeaderReportsTitleComposerAndThePageOneCredits) {
    const std::string header =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
        "  <movement-title>Little Song</movement-title>\n  <identification>\n"
        "    <creator type=\"composer\">Anna Magdalena</creator>\n    </identification>\n"
        "  <credit page=\"1\">\n    <credit-type>composer</credit-type>\n"
        "    <credit-words default-x=\"600\" justify=\"right\">Anna M.</credit-words>\n    </credit>\n"
        "  <credit page=\"1\">\n    <credit-words default-x=\"600\">Little Song</credit-words>\n    </credit>\n"
        "  <credit page=\"2\">\n    <credit-words default-x=\"600\">Page two</credit-words>\n    </credit>\n";
    Read(header + Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 8, 1))) +
         "  </score-partwise>\n");
    // The credit type line names the composer without being a creator or a credit's words.
    EXPECT_EQ(r.report,
              "Title: Little Song\r\nComposer: Anna Magdalena\r\nLittle Song\r\n"
              "No. of voices:1\r\nMeasures:1\r\n");
    EXPECT_EQ(r.title, "Little Song");
    EXPECT_EQ(r.composer, "Anna Magdalena");
    EXPECT_EQ(r.pag1, "Little Song");
}

// The largest divisions, 6, become the grid's ticks a crotchet, and 4 does not divide 6. C5's 4
// divisions become 6 ticks, and D5's 12 become 18, so D5 ends on tick 24. That is tick 0 of bar 2,
// where C3's 24 ticks end too.
TEST_F(MusicXmlReading, PartsWithDivisionsThatDoNotDivideTheLargestGetTheConflictMessage) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(4) + Note("C", 5, 4, 1) + Note("D", 5, 12, 1))) +
               Part("P2", Bar("<measure number=\"1\">", Attributes(6) + Note("C", 3, 24, 1)))));
    // MaxDivisions is the largest divisions over all parts, not the divisions of the first part.
    EXPECT_EQ(x->MaxDivisions, 6);
    EXPECT_EQ(DiagnosticTexts(r.diagnostics), (std::vector<std::string>{"conflicte amb <divisions>"}));
    // Told as a doubt, placed at the line of the divisions that do not divide the largest.
    EXPECT_EQ(r.diagnostics[0].kind, DiagnosticKind::Doubtful);
    EXPECT_NE(x->Line(r.diagnostics[0].place).find("<divisions>4"), std::string_view::npos);
    EXPECT_EQ(x->grids.GridNotesOn(0, 1, 6), "Dn5");  // a crotchet of 4 divisions is 6 grid ticks
    EXPECT_EQ(x->grids.GridNotesOff(0, 2, 0), "Cn3Dn5");
}

// Each part is read once, although neither part has a bar numbered 1. P2's voice 1 becomes voice
// 2, as with numbered bars.
TEST_F(MusicXmlReading, APartWithoutABarOneIsReadOnceAndKeepsItsVoices) {
    // The pickup's number comes before implicit, so neither header marker names the first bar.
    Read(Score(Part("P1", Bar("<measure number=\"0\" implicit=\"yes\">", Attributes(2) + Note("C", 5, 2, 1)) +
                              Bar("<measure number=\"1\">", Note("D", 5, 8, 1))) +
               Part("P2", Bar("<measure number=\"0\" implicit=\"yes\">", Attributes(2) + Note("C", 3, 2, 1)) +
                              Bar("<measure number=\"1\">", Note("", 0, 8, 1)))));
    EXPECT_EQ(On(0, 1), "Cn3Cn5-12-11");
    EXPECT_EQ(On(0, 2), "Dn5-11");
    EXPECT_EQ(r.score.SlotCount[0], 2);
    EXPECT_TRUE(Reported("No. of voices:2"));
}

// P1 holds only a rest, so the reading goes on to P2. A3 keeps voice code -11, and LastBar is the
// bar number 3.
TEST_F(MusicXmlReading, APartOfRestsAloneWithoutABarOneDoesNotStopTheReading) {
    Read(Score(Part("P1", Bar("<measure number=\"3\">", Attributes(2) + Note("", 0, 8, 1))) +
               Part("P2", Bar("<measure number=\"3\">", Attributes(2) + Note("A", 3, 8, 1)))));
    EXPECT_EQ(r.score.SlotCount[0], 1);
    EXPECT_EQ(On(0, 1), "An3-11");
    EXPECT_EQ(r.score.LastBar, 3);
}

// The print element's lines contain the word measure. The bar still goes on to the notes after
// them.
TEST_F(MusicXmlReading, AnElementNamedAfterTheBarDoesNotEndIt) {
    const std::string print =
        "      <print>\n        <measure-numbering>system</measure-numbering>\n        </print>\n";
    Read(OneBarScore("<measure number=\"1\">", print + Attributes(2) + Note("C", 4, 8, 1)));
    EXPECT_EQ(r.score.SlotCount[0], 1);
    EXPECT_EQ(On(0, 1), "Cn4-11");
}

// The rest's 2 divisions still move the position, so C4 lands on tick 2.
TEST_F(MusicXmlReading, TheTupletMarkOfARestWithoutAttributesIsNoTimeSignature) {
    // The bare rest's lines are the bar's own lines to the reader.
    const std::string rest =
        "      <note>\n        <rest/>\n        <duration>2</duration>\n        <voice>1</voice>\n"
        "        <time-modification>\n          <actual-notes>3</actual-notes>\n"
        "          <normal-notes>2</normal-notes>\n          </time-modification>\n        </note>\n";
    Read(OneBarScore("<measure number=\"1\">", Attributes(2) + rest + Note("C", 4, 6, 1)));
    EXPECT_EQ(r.score.SlotCount[0], 1);
    EXPECT_EQ(On(0, 1), "Cn4-11");
    EXPECT_EQ(x->grids.GridNotesOn(0, 1, 2), "Cn4");
}

// Bar 0 has no slot, so its first slot is the first slot of the next bar.
TEST_F(MusicXmlReading, ATimeSignatureInAPickupOfRestsBeforeBarOneGivesTheBarLength) {
    // The first pitched note lies in bar 1, so the note scan begins there and skips bar 0.
    Read(Score(Part("P1", Bar("<measure number=\"0\" implicit=\"yes\">", Attributes(2) + Note("", 0, 2, 1)) +
                              Bar("<measure number=\"1\">", Note("C", 4, 8, 1)))));
    EXPECT_EQ(r.score.SlotCount[0], 1);
    EXPECT_EQ(On(0, 1), "Cn4-11");
    EXPECT_EQ(r.score.BarFirstSlot(0, kKindOn, 0), 1);
}

// The ends on ticks 2, 4 and 8 all come after the only press, so they merge into slot 1. The
// release table then points bar 2 at slot 2, one past the last slot.
TEST_F(MusicXmlReading, ReleasesOutrunningThePressesDoNotPutABarBeyondTheLastPress) {
    Read(Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 2, 1) +
                                                            Note("E", 4, 4, 1, true) + Note("G", 4, 8, 1, true)) +
                              Bar("<measure number=\"2\">", Note("", 0, 8, 1)))));
    EXPECT_EQ(r.score.SlotCount[0], 1);
    EXPECT_EQ(Off(0, 1), "Cn4En4Gn4");  // three releases for one press, all with its key
    EXPECT_EQ(Off(0, 3), "");
    EXPECT_EQ(r.score.BarFirstSlot(0, kKindOff, 2), 2);
}

// One file reaching past a limit, with the report line expected and the right hand's slot count.
struct LimitCase {
    const char* name;
    std::string text;
    const char* reportLine;  // empty: nothing beyond the summary
    int rightSlots;
};


// Attributes with divisions but no time signature.
const std::string kNoTime = "      <attributes>\n        <divisions>2</divisions>\n        </attributes>\n";
// Attributes with a 4/4 time signature but no divisions.
const std::string kNoDivisions =
    "      <attributes>\n        <time>\n          <beats>4</beats>\n          <beat-type>4</beat-type>\n"
    "          </time>\n        </attributes>\n";

// The reading fixture, with a LimitCase parameter for each instance.
class FileBeyondTheTables : public MusicXmlReading, public ::testing::WithParamInterface<LimitCase> {};

// An empty reportLine checks only the slot count. The fixture's invariant check still runs on
// every case.
TEST_P(FileBeyondTheTables, IsReadWithAClearLineAndNothingWrittenOutsideATable) {
    Read(GetParam().text);
    if (*GetParam().reportLine != '\0') {
        EXPECT_TRUE(Reported(GetParam().reportLine)) << r.report;
    }
    EXPECT_EQ(r.score.SlotCount[0], GetParam().rightSlots);
}

// At 4 beats a bar, the bar length is four times the divisions. For example, 945 gives 3780, the
// longest allowed, and 960 gives 3840, which is over it.
INSTANTIATE_TEST_SUITE_P(
    OpenPoints, FileBeyondTheTables,
    ::testing::Values(
        LimitCase{"NoDivisions", OneBarScore("<measure number=\"1\">", kNoDivisions + Note("C", 4, 2, 1)),
                  "No usable <divisions> before bar 1: its notes are skipped", 0},
        LimitCase{"DivisionsZero", OneBarScore("<measure number=\"1\">", Attributes(0) + Note("C", 4, 2, 1)),
                  "No usable <divisions> before bar 1: its notes are skipped", 0},
        // A part without a time signature is as long as what its bars hold.
        LimitCase{"NoTimeSignature", OneBarScore("<measure number=\"1\">", kNoTime + Note("C", 4, 2, 1)), "", 1},
        LimitCase{"BeatTypeZero", OneBarScore("<measure number=\"1\">", Attributes(2, 4, 0) + Note("C", 4, 2, 1)),
                  "Bar 1: a time signature without beats or beat type; notes are skipped until the next time "
                  "signature",
                  0},
        LimitCase{"BarTooLong", OneBarScore("<measure number=\"1\">", Attributes(960) + Note("C", 4, 960, 1)),
                  "Bar 1 is 3840 grid units long, outside 1 to 3780; notes are skipped until the next time "
                  "signature",
                  0},
        LimitCase{"LongestBarThatFits", OneBarScore("<measure number=\"1\">", Attributes(945) + Note("C", 4, 3780, 1)),
                  "", 1},
        LimitCase{"BarBeyond2000", OneBarScore("<measure number=\"2001\">", Attributes(2) + Note("C", 4, 2, 1)),
                  "Bar 2001 is outside bars 0 to 2000: its notes are skipped", 0},
        LimitCase{"VoiceBeyond89", OneBarScore("<measure number=\"1\">", Attributes(2) + Note("C", 4, 2, 95)),
                  "Voice 95 is outside voices 0 to 89: its notes are skipped", 0},
        LimitCase{"OctaveOfTwoDigits", OneBarScore("<measure number=\"1\">", Attributes(2) + Note("C", 10, 2, 1)),
                  "Bar 1: a note without a valid pitch (step, alter or octave) is skipped", 0},
        LimitCase{"TripleSharp",
                  OneBarScore("<measure number=\"1\">", Attributes(2) + Note("C", 4, 2, 1, false, "", 3)),
                  "Bar 1: a note without a valid pitch (step, alter or octave) is skipped", 0},
        // A key above E8 is dropped by the pitch ordering; the press stays, silent.
        LimitCase{"NoteAbove112", OneBarScore("<measure number=\"1\">", Attributes(2) + Note("G", 9, 2, 1)), "", 1},
        LimitCase{"C0Alone", OneBarScore("<measure number=\"1\">", Attributes(2) + Note("C", 0, 2, 1)), "", 1}),
    [](const auto& param) { return std::string(param.param.name); });

// C0 and G9 both leave the slot text empty. Each still takes a slot, and voice 1 is still counted.
TEST_F(MusicXmlReading, SilentPressesKeepTheirPlaceWithAnEmptyText) {
    Read(OneBarScore("<measure number=\"1\">", Attributes(2) + Note("C", 0, 2, 1) + Note("G", 9, 2, 1)));
    EXPECT_EQ(On(0, 1), "");
    EXPECT_EQ(On(0, 2), "");
    EXPECT_EQ(r.score.VoiceCount, 1);
}

// The reader works line by line, so the whole score on one line gives no notes. The report still
// counts one bar.
TEST_F(MusicXmlReading, AScoreOnOneLineIsReadByTheSameRulesToNoNotes) {
    std::string oneLine;
    for (const auto& line : test::SplitLines(OneBarScore("<measure number=\"1\">", Attributes(2) + Note("C", 4, 8, 1))))
        oneLine += line;
    ReadLines({oneLine});
    EXPECT_EQ(r.score.SlotCount[0], 0);
    EXPECT_EQ(r.report, "No. of voices:0\r\nMeasures:1\r\n");
}

// Reading no lines at all gives a zero report, both slot counts zero and LastBar 0. The status
// line still names the file.
TEST(ReadingMusicXml, NoLinesAtAllGiveZeroCountsAndTheStatusLineStillNamesTheFile) {
    MusicXmlOptions options;
    options.fileName = "gone.xml";
    const MusicXmlResult read = ReadMusicXml({}, options);
    EXPECT_EQ(read.report, "No. of voices:0\r\nMeasures:0\r\n");
    EXPECT_EQ(read.status, "MusicXML File: gone.xml");
    EXPECT_TRUE(DiagnosticTexts(read.diagnostics).empty());
    EXPECT_EQ(read.score.SlotCount, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(read.score.LastBar, 0);
}

// The two-hand ranges send P2's voice, numbered 2, to the left hand. The score dumps, the reports,
// the diagnostics and the status must match between the whole read and the two halves.
TEST_F(MusicXmlReading, TheWholeReadGivesWhatItsTwoHalvesGive) {
    options.allVoices = false;
    options.rightHandVoices = "1";
    options.leftHandVoices = "2";
    options.fileName = "duo.xml";
    const std::string text =
        Score(Part("P1", Bar("<measure number=\"1\">", Attributes(4) + Note("C", 5, 4, 1) + Note("D", 5, 12, 1))) +
              Part("P2", Bar("<measure number=\"1\">", Attributes(6) + Note("C", 3, 24, 1))));
    Read(text);
    const MusicXmlResult whole = ReadMusicXml(test::SplitLines(text), options);
    EXPECT_EQ(WriteScoreDump(whole.score), WriteScoreDump(r.score));
    EXPECT_EQ(whole.report, r.report);
    EXPECT_EQ(DiagnosticTexts(whole.diagnostics), DiagnosticTexts(r.diagnostics));
    EXPECT_EQ(whole.status, r.status);
    EXPECT_EQ(whole.rightHandVoices, "1");
    EXPECT_EQ(whole.leftHandVoices, "2");
    // P2's C3 is the left hand's only press, marked with voice code -12.
    EXPECT_EQ(On(1, 1), "Cn3-12");
}

// The byte order mark goes before the first line, and a carriage return after every line. The
// slots must come out as for the plain text.
TEST_F(MusicXmlReading, AByteOrderMarkAndCarriageReturnsChangeNothing) {
    const std::string text = OneBarScore("<measure number=\"1\">", Attributes(2) + Note("C", 4, 2, 1) +
                                                               Note("E", 4, 2, 1, true) + Note("D", 4, 6, 1));
    std::vector<std::string> lines = test::SplitLines(text);
    // The three UTF-8 bytes of a byte order mark.
    lines[0] = "\xEF\xBB\xBF" + lines[0];
    for (auto& line : lines) line += "\r";
    ReadLines(lines);
    EXPECT_EQ(r.score.SlotCount[0], 2);
    EXPECT_EQ(On(0, 1), "Cn4En4-11-11");
    EXPECT_EQ(On(0, 2), "Dn4-11");
    EXPECT_EQ(Off(0, 2), "Dn4");
}

// A title or credit running past its line break is cut at the end of its first line. The slots are
// not affected.
TEST_F(MusicXmlReading, TextRunningOverTwoLinesGivesWhatItsFirstLineHolds) {
    const std::string header =
        "<score-partwise version=\"3.1\">\n  <movement-title>Over\ntwo lines</movement-title>\n"
        "  <credit page=\"1\">\n    <credit-words default-x=\"1\">Copyright\nwith a second line</credit-words>\n"
        "    </credit>\n";
    Read(header + Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 8, 1))) +
         "  </score-partwise>\n");
    EXPECT_EQ(r.report, "Title: Over\r\nCopyright\r\nNo. of voices:1\r\nMeasures:1\r\n");
    EXPECT_EQ(On(0, 1), "Cn4-11");
}

}  // namespace
}  // namespace tap
