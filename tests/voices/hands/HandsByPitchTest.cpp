/*
 * Tests splitting a single track's chords between the hands by pitch. Option3 asks for a split
 * note by name or number, reads the piece again with each chord parted at that note, and sets the
 * key split to the same value. The fixture opens a one-track MIDI XML piece whose chords straddle
 * middle C and queues the split answer before clicking. Changing the split note afterwards reads
 * the chords again, and Option1 joins them back into the right hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MidiXmlPiece.h"
#include "PieceFixtures.h"
#include "ScoreChords.h"
#include "commands/HandCommands.h"
#include "commands/WindowCommands.h"
#include "voices/OptionAnswers.h"

namespace tap {
namespace {

// One track holding both hands, as a type-0 file gives them: bar 1 has a bass under each
// chord of the tune (the second straddling middle C: B3 and C4), bar 2 the bass alone, bar 3 the
// tune alone. Bar 0 holds the empty slot 0 of each hand.
const char* const kOneTrackMidiXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<MidiFile Format="0" TrackCount="1" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="TimeSignature" Data="58 04 02 02 18 08"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="30 40"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="48 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOn" Channel="1" Data="48 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3B 40"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3C 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOn" Channel="1" Data="30 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3B 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3C 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="2B 40"/>
    <Event DeltaTimeTicks="960" Type="NoteOn" Channel="1" Data="2B 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="48 40"/>
    <Event DeltaTimeTicks="960" Type="NoteOn" Channel="1" Data="48 00"/>
  </TrackChunk>
</MidiFile>
)";

class HandsByPitch : public ::testing::Test {
protected:
    // Handlers are wired so PerformClick reaches the commands.
    void SetUp() override { WireHandlers(t.p); }
    void OpenOneTrack() {
        test::OpenMidiXmlPiece(t, folder.Write("one.midxml", kOneTrackMidiXml));
        // Opening messages are dropped so only the split's own messages are checked.
        t.ui.messages.clear();
    }
    // The answer is queued before the click because Option3 asks for it at once.
    void SplitAt(const char* answer) {
        t.ui.inputAnswers.push_back(answer);
        t.p.form.Option3.PerformClick();
    }
    // Lists a hand's slots as note names, so a straddling chord shows which notes each hand got.
    std::vector<std::string> Chords(int hand) const { return test::Chords(t.p.score, hand); }

    test::TempFolder folder;
    test::TestProgram t;
};

// Each case expects the right and left chords in slot order, the label text and the live split
// note.
struct SplitCase {
    const char* name;
    const char* answer;  // to "Split by pitch"
    std::vector<std::string> right, left;
    const char* splitLabel;
    double splitNote;
};

class SplitByPitchAnswers : public HandsByPitch, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitByPitchAnswers, EachChordPartsAtTheSplitNoteAndEachHandTapsItsOwn) {
    const SplitCase& c = GetParam();
    OpenOneTrack();
    SplitAt(c.answer);
    EXPECT_EQ(Chords(kRightHand), c.right);
    EXPECT_EQ(Chords(kLeftHand), c.left);
    EXPECT_TRUE(t.p.form.Option3.Value());
    EXPECT_FALSE(t.p.form.Option1.Value());
    EXPECT_TRUE(t.p.live.TwoHands.load());
    EXPECT_EQ(t.p.live.SplitNote.load(), c.splitNote) << "the keys split there too";
    EXPECT_EQ(t.p.form.Label9.Text(), c.splitLabel);
    EXPECT_FALSE(t.p.form.Command_var_hands.Enabled()) << "joined bars follow voices";
    EXPECT_TRUE(t.ui.messages.empty());
}

// C4 names 60, which puts C4 in the right hand and B3 in the left. At 59 both B3 and C4 are at or
// above the split and stay together on the right. An empty answer keeps 64 and sends the whole
// straddling chord left, leaving the right hand only the two C5s.
INSTANTIATE_TEST_SUITE_P(
    OneTrack, SplitByPitchAnswers,
    ::testing::Values(SplitCase{"MiddleCByName", "C4", {"Cn5", "Cn4", "Cn5"}, {"Cn3", "Bn3", "Gn2"}, "Split-Note: Cn4", 60},
                      SplitCase{"ByNumberBelowTheStraddlingChord", "59", {"Cn5", "Bn3Cn4", "Cn5"}, {"Cn3", "Gn2"},
                                "Split-Note: Bn3", 59},
                      SplitCase{"NothingKeepsTheSplitNoteOf64", "", {"Cn5", "Cn5"}, {"Cn3", "Bn3Cn4", "Gn2"},
                                "Split-Note: En4", 64}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Groups slots under their bar. Bar 0 holds each hand's empty slot, bar 2 has only the bass and
// bar 3 only the tune, so each hand lacks one bar.
TEST_F(HandsByPitch, BarsStartEachHandAtItsOwnChords) {
    OpenOneTrack();
    SplitAt("60");
    EXPECT_EQ(test::ChordsByBar(t.p.score, kRightHand),
              (std::map<int, std::vector<std::string>>{{0, {""}}, {1, {"Cn5", "Cn4"}}, {3, {"Cn5"}}}));
    EXPECT_EQ(test::ChordsByBar(t.p.score, kLeftHand),
              (std::map<int, std::vector<std::string>>{{0, {""}}, {1, {"Cn3", "Bn3"}}, {2, {"Gn2"}}}));
}

TEST_F(HandsByPitch, CancelOrAWrongNoteLeavesTheHandsAsTheyWere) {
    OpenOneTrack();
    const std::vector<std::string> before = Chords(kRightHand);
    // nullopt cancels the prompt, which leaves the mode as it was and reports nothing; H4 is no
    // note name and gives the one message.
    t.ui.inputAnswers.push_back(std::nullopt);
    t.p.form.Option3.PerformClick();
    SplitAt("H4");
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{kSplitNoteAccepted});
    EXPECT_TRUE(t.p.form.Option1.Value());
    EXPECT_FALSE(t.p.form.Option3.Value());
    EXPECT_FALSE(t.p.settings.HandsByPitch);
    EXPECT_EQ(Chords(kRightHand), before);
}

TEST_F(HandsByPitch, TheSplitNoteChangedReadsTheChordsAgainAndAllVoicesJoinsThem) {
    OpenOneTrack();
    SplitAt("60");
    // B3 is 59, so after the change the straddling chord moves whole into the right hand.
    t.ui.inputAnswers.push_back("B3");
    t.p.form.Note_Split.PerformClick();
    EXPECT_EQ(Chords(kRightHand), (std::vector<std::string>{"Cn5", "Bn3Cn4", "Cn5"}));
    EXPECT_EQ(t.p.live.SplitNote.load(), 59);
    // All voices joins each bass to its tune chord again, C3 to C5, and clears the by-pitch
    // setting.
    t.p.form.Option1.PerformClick();
    EXPECT_EQ(Chords(kRightHand), (std::vector<std::string>{"Cn3Cn5", "Bn3Cn4", "Gn2", "Cn5"}));
    EXPECT_TRUE(Chords(kLeftHand).empty());
    EXPECT_FALSE(t.p.settings.HandsByPitch);
}

TEST_F(HandsByPitch, AOneStaffMusicXmlPartSplitsAlike) {
    test::OpenMusicXmlPiece(t, folder.Write("two.xml", test::kTwoVoicesMusicXml));
    // At 60 the MusicXML part separates its C3 from C5 and D5, just as the MIDI track does.
    SplitAt("60");
    EXPECT_EQ(Chords(kRightHand), (std::vector<std::string>{"Cn5", "Dn5"}));
    EXPECT_EQ(Chords(kLeftHand), (std::vector<std::string>{"Cn3"}));
    EXPECT_TRUE(t.ui.messages.empty());
}

// Without a piece Option3 asks nothing and leaves Option1 selected.
TEST_F(HandsByPitch, WithoutAPieceOnlyAsksToOpenOne) {
    t.p.form.Option3.PerformClick();
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"First Open a File"});
    EXPECT_TRUE(t.p.form.Option1.Value());
    EXPECT_FALSE(t.p.live.TwoHands.load());
}

}  // namespace
}  // namespace tap
