/*
 * Tests the import options that change how a MIDI piece is read: the minimum note divisor, the
 * time units per bar and playing all notes. With a piece open, each command reads it again; the
 * divisor and the time units also write a report into Text2. Without a piece, each stores its
 * setting and asks to open one. The fixture can put the piece in two hands first, to show which
 * commands keep the hand mode and which return to All voices. A MusicXML piece is read again but
 * unchanged by the divisor, and it refuses playing all notes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PieceFixtures.h"
#include "commands/WindowCommands.h"
#include "score/ScoreDump.h"
#include "commands/ImportOptionCommands.h"
#include "voices/OptionAnswers.h"

namespace tap {
namespace {

using test::TempFolder;
using test::TestProgram;

class ImportOptions : public ::testing::Test {
protected:
    void SetUp() override { WireHandlers(t.p); }
    void Open(const char* midiXml) {
        test::OpenMidiXmlPiece(t, folder.Write("piece.midxml", midiXml));
        t.ui.messages.clear();
    }
    // Replaces the queued answers with the two hands' voices and stops the test if two-hands mode
    // did not take effect.
    void TwoHands(const char* right, const char* left) {
        t.ui.inputAnswers = {right, left};
        t.p.form.Option2.PerformClick();
        ASSERT_TRUE(t.p.live.TwoHands.load());
    }

    TempFolder folder;
    TestProgram t;
};

TEST(NoteDivisorFromAnswer, ZeroNoNumberAndOutOfRangeGiveSixtyFour) {
    // Answers round half to even (2.5 to 2, 3.5 to 4). Zero after rounding, no number, or a value
    // outside the 32-bit signed range gives the default 64, as 0.4 and 2147483648 show. Negatives
    // inside the range are kept, and an &H prefix is read as hexadecimal, so &H20 gives 32.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"", 64},          {"0", 64},         {"abc", 64},        {"16", 16},
        {"2.5", 2},        {"3.5", 4},        {"0.4", 64},        {"-4", -4},
        {"2147483647", 2147483647},           {"2147483648", 64}, {"-2147483648", -2147483648LL},
        {"-2147483649", 64}, {"1e300", 64},   {"&H20", 32}};
    for (const auto& [answer, divisor] : cases) EXPECT_EQ(NoteDivisorFromAnswer(answer), divisor) << answer;
}

TEST_F(ImportOptions, MinimumNoteWithoutAPieceIsStoredAndAsksToOpenOne) {
    t.p.form.Text2.SetText("report");
    t.ui.inputAnswers = {"8"};
    // Without a piece the divisor is stored but no report is written, so Text2 keeps its text.
    t.p.form.NotaMinima.PerformClick();
    EXPECT_EQ(t.ui.prompts, (std::vector<std::string>{"Minimum note/value (for midi/midixml files)\r\n"
                                                       "(tipically as a divisor of a crotchet)(RET=default=64)\r\n"
                                                       "(Save map when you find the best value)"}));
    EXPECT_EQ(t.p.settings.NoteDivisor, 8);
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>{"First Open a File"}));
    EXPECT_EQ(t.p.form.Text2.Text(), "report");
}

TEST_F(ImportOptions, MinimumNoteSixteenAtFourHundredEightyTicksMergesWithinThirtyTicks) {
    Open(test::kCloseStartsMidiXml);
    // At the default 64 the window is 7 ticks: E4 at 30 opens a chord that G4 at 31 joins.
    ASSERT_EQ(t.p.score.SlotNotesOn(kRightHand, 2), "En4Gn4-11-11");
    t.p.form.Text2.SetText("earlier report");
    // At 480 ticks per crotchet, a divisor of 16 gives a window of 480 / 16 = 30 ticks.
    t.ui.inputAnswers = {"16"};
    t.p.form.NotaMinima.PerformClick();
    EXPECT_EQ(t.p.settings.NoteDivisor, 16);
    EXPECT_EQ(t.p.form.Text2.Text().rfind("Value-NoteDivisor= 16", 0), 0u);
    // The report replaces the earlier Text2 text rather than being added to it.
    EXPECT_EQ(t.p.form.Text2.Text().find("earlier report"), std::string::npos);
    // E4 at tick 30 joins the chord of tick 0; G4 at tick 31 lies outside the window.
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], 2);
    EXPECT_EQ(t.p.score.SlotNotesOn(kRightHand, 1), "Cn4En4-11-11");
    EXPECT_EQ(t.p.score.SlotNotesOn(kRightHand, 2), "Gn4-11");
}

TEST_F(ImportOptions, MinimumNoteKeepsTheHandMode) {
    Open(test::kTwoVoicesMidiXml);
    TwoHands("1", "2");
    // An empty answer gives the default 64, and the piece is read again still in two hands, with
    // the left hand keeping voice 2's two slots.
    t.ui.inputAnswers = {""};
    t.p.form.NotaMinima.PerformClick();
    EXPECT_EQ(t.p.settings.NoteDivisor, 64);
    EXPECT_TRUE(t.p.live.TwoHands.load());
    EXPECT_EQ(t.p.score.SlotCount[kLeftHand], 2);
}

TEST_F(ImportOptions, TimeUnitsAreReportedAndThePieceIsReadAgainInAllVoices) {
    Open(test::kSevenCrotchetsMidiXml);
    // Slot 0 is empty, so with four crotchets per bar, bar 2 starts at slot 5.
    ASSERT_EQ(t.p.score.BarFirstSlot(kRightHand, kKindOn, 2), 5) << "4 crotchets per bar to begin with";
    TwoHands("1", "0");
    t.p.form.Text2.SetText("");
    // Three units per bar put bar 2 at slot 4 and bar 3 at slot 7.
    t.ui.inputAnswers = {"3"};
    t.p.form.TimeSignature.PerformClick();
    EXPECT_EQ(t.ui.prompts.back(),
              "Number of 'time units' per bar (only if this information is not included in the file)\r\n"
              "(Save map when you find the best value)");
    EXPECT_EQ(t.p.settings.TimeUnitsPerBar, "3");
    EXPECT_EQ(t.p.form.Text2.Text().rfind("'time units': 3 / Remember to save map\r\n", 0), 0u);
    EXPECT_EQ(t.p.score.BarFirstSlot(kRightHand, kKindOn, 2), 4);
    EXPECT_EQ(t.p.score.BarFirstSlot(kRightHand, kKindOn, 3), 7);
    // Reading with new time units returns the hands to All voices, with voices 1-100, and the
    // option buttons follow.
    EXPECT_FALSE(t.p.live.TwoHands.load());
    EXPECT_EQ(t.p.settings.RightHandVoices, "1-100");
    EXPECT_TRUE(t.p.form.Option1.Value()) << "the option buttons show the mode in force";
}

TEST_F(ImportOptions, TimeUnitsWithoutAPieceAreStoredAsTyped) {
    // With no piece open, the answer is stored without being read as a number.
    t.ui.inputAnswers = {"abc"};
    t.p.form.TimeSignature.PerformClick();
    EXPECT_EQ(t.p.settings.TimeUnitsPerBar, "abc");
    EXPECT_EQ(t.p.form.Text2.Text(), "'time units': abc / Remember to save map\r\n");
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>{"First Open a File"}));
}

TEST_F(ImportOptions, PlayingAllNotesSplitsTheChordsOfAMidiPiece) {
    Open(test::kTwoVoicesMidiXml);
    TwoHands("1", "2");
    // Ticking Check3 reads the piece again with one note per key and leaves two hands.
    t.p.form.Check3.PerformClick();
    EXPECT_TRUE(t.p.settings.PlayAllNotes);
    EXPECT_FALSE(t.p.live.TwoHands.load());
    // C3+C5 and G3+E5 are played one note a key, lowest first.
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], 6);
    EXPECT_EQ(t.p.score.SlotNotesOn(kRightHand, 1), "Cn3-12");
    EXPECT_EQ(t.p.score.SlotNotesOn(kRightHand, 2), "Cn5-11");
    t.p.form.Check3.PerformClick();
    EXPECT_FALSE(t.p.settings.PlayAllNotes);
    // Unticking reads the piece again with chords, back to four slots.
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], 4);
}

TEST_F(ImportOptions, MinimumNoteReadsAMusicXmlPieceAgainUnchanged) {
    test::OpenMusicXmlPiece(t, folder.Write("piece.xml", test::kTwoVoicesMusicXml));
    // A dump of the whole score taken before the command lets the test show that the new reading
    // changed nothing.
    const std::string before = WriteScoreDump(t.p.score);
    ASSERT_EQ(t.p.score.SlotCount[kRightHand], 2);
    t.ui.inputAnswers = {"4"};
    t.p.form.NotaMinima.PerformClick();
    EXPECT_EQ(WriteScoreDump(t.p.score), before);
    EXPECT_EQ(t.p.form.Text2.Text().rfind("Value-NoteDivisor= 4", 0), 0u);
    EXPECT_EQ(t.p.form.Label4.Text().rfind("MusicXML File: ", 0), 0u) << "the piece was read again";
}

TEST_F(ImportOptions, PlayingAllNotesIsRefusedForAMusicXmlPiece) {
    test::OpenMusicXmlPiece(t, folder.Write("piece.xml", test::kTwoVoicesMusicXml));
    TwoHands("1", "2");
    t.p.form.Check3.PerformClick();
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>{"Not possible with MusicXML files, convert to Midi"}));
    EXPECT_FALSE(t.p.form.Check3.Value());
    EXPECT_FALSE(t.p.settings.PlayAllNotes);
    // Unticking ran the handler again, which returned the hands to All voices.
    EXPECT_FALSE(t.p.live.TwoHands.load());
    EXPECT_TRUE(t.p.form.Option1.Value());
    // After the return to All voices, both MusicXML voices are back in the right hand's two slots.
    EXPECT_EQ(t.p.score.SlotCount[kLeftHand], 0);
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], 2);
}

TEST_F(ImportOptions, PlayingAllNotesWithoutAPieceIsSetAndAsksToOpenOne) {
    // Without a piece the box stays ticked and the setting stays on, unlike after the MusicXML
    // refusal.
    t.p.form.Check3.PerformClick();
    EXPECT_TRUE(t.p.settings.PlayAllNotes);
    EXPECT_TRUE(t.p.form.Check3.Value());
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>{"First Open a File"}));
}

}  // namespace
}  // namespace tap
