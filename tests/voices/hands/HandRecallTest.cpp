// The hand mode a piece was left in comes back whole when it is opened again, and only when it
// still fits the piece.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PieceFixtures.h"
#include "ScoreChords.h"
#include "commands/PieceRecall.h"
#include "commands/PracticeCommands.h"
#include "commands/WindowCommands.h"
#include "play/LoopBars.h"

namespace tap {
namespace {

// One stored piece memory and the hands it must give back for a piece of three voices, or nullopt
// when nothing is to be recalled.
struct KeptHandsCase {
    const char* name;
    PieceMemory memory;
    std::optional<RememberedHands> recalled;  // for a piece of three voices
};

class KeptHands : public ::testing::TestWithParam<KeptHandsCase> {};

TEST_P(KeptHands, OnlyAModeThatFitsThePieceIsRecalled) {
    // HandsToRecall is given the voice count 3, so the voice ranges are checked against the piece
    // being opened.
    EXPECT_EQ(HandsToRecall(GetParam().memory, 3), GetParam().recalled);
}

// All voices is recalled with empty voice texts, even when the memory holds some.
const RememberedHands kAll{HandsMode::AllVoices, "", ""};

// Mode names must match the lowercase words exactly, so ALL fails. For two hands, both voice texts
// must be present and numeric, within 1 to 3 and ascending, and 0 in both hands is refused; spaces
// in a range are kept as typed. A range from 0, a second dash, a negative or an overflowing number
// each reject the whole memory.
INSTANTIATE_TEST_SUITE_P(
    Memories, KeptHands,
    ::testing::Values(
        KeptHandsCase{"Nothing", {}, std::nullopt},
        KeptHandsCase{"AllVoices", {{"hands", "all"}, {"rightVoices", "1"}}, kAll},
        KeptHandsCase{"ByPitch", {{"hands", "pitch"}}, RememberedHands{HandsMode::ByPitch, "", ""}},
        KeptHandsCase{"TwoHands", {{"hands", "two"}, {"rightVoices", "1-2"}, {"leftVoices", "3"}},
                      RememberedHands{HandsMode::TwoHands, "1-2", "3"}},
        KeptHandsCase{"TwoHandsSpaced", {{"hands", "two"}, {"rightVoices", " 1 - 2"}, {"leftVoices", "0"}},
                      RememberedHands{HandsMode::TwoHands, " 1 - 2", "0"}},
        KeptHandsCase{"UnknownMode", {{"hands", "three"}}, std::nullopt},
        KeptHandsCase{"ModeInCapitals", {{"hands", "ALL"}}, std::nullopt},
        KeptHandsCase{"VoiceBeyondThePiece", {{"hands", "two"}, {"rightVoices", "1"}, {"leftVoices", "4"}}, std::nullopt},
        KeptHandsCase{"RangeBeyondThePiece", {{"hands", "two"}, {"rightVoices", "1-9"}, {"leftVoices", "2"}},
                      std::nullopt},
        KeptHandsCase{"RangeReversed", {{"hands", "two"}, {"rightVoices", "3-1"}, {"leftVoices", "2"}}, std::nullopt},
        KeptHandsCase{"NoVoiceInEitherHand", {{"hands", "two"}, {"rightVoices", "0"}, {"leftVoices", "0"}},
                      std::nullopt},
        KeptHandsCase{"RangeFromNoVoice", {{"hands", "two"}, {"rightVoices", "0-2"}, {"leftVoices", "3"}},
                      std::nullopt},
        KeptHandsCase{"OneHandMissing", {{"hands", "two"}, {"rightVoices", "1"}}, std::nullopt},
        KeptHandsCase{"NotANumber", {{"hands", "two"}, {"rightVoices", "one"}, {"leftVoices", "2"}}, std::nullopt},
        KeptHandsCase{"Negative", {{"hands", "two"}, {"rightVoices", "-1"}, {"leftVoices", "2"}}, std::nullopt},
        KeptHandsCase{"Huge", {{"hands", "two"}, {"rightVoices", "1"}, {"leftVoices", "99999999999999999999"}},
                      std::nullopt},
        KeptHandsCase{"TwoDashes", {{"hands", "two"}, {"rightVoices", "1-2-3"}, {"leftVoices", "2"}}, std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A two-voice piece opened, left in some hand mode, then opened again from All voices.
class HandRecall : public ::testing::Test {
protected:
    // Memories go in a pieces folder inside the temporary folder, and status notes are collected
    // instead of shown, so each test can compare what the reopening reported.
    void SetUp() override {
        WireHandlers(t.p);
        t.p.piecesFolder = folder / "pieces";
        t.p.statusNote = [this](const std::string& note) { status.push_back(note); };
        piece = folder.Write("piece.midxml", test::kTwoVoicesMidiXml);
        test::OpenMidiXmlPiece(t, piece);
    }
    // What the open command leaves before the memory is read: All voices, nothing told.
    void OpenAgain() {
        test::OpenMidiXmlPiece(t, piece);
        // Option1 is set to match the All voices state the open command leaves, and status is
        // cleared so only the recall's note remains.
        t.p.form.Option1.SetValue(true);
        status.clear();
        // The recall runs after the reading, which stops at bar 1, so the bar it restores is not
        // overwritten.
        RecallOpenPiece(t.p);
    }
    void Remember(const PieceMemory& memory) {
        // The assertion takes an empty return as a successful write.
        ASSERT_EQ(WritePieceMemory(t.p.piecesFolder, piece, memory), "");
    }
    std::vector<std::string> Chords(int hand) const { return test::Chords(t.p.score, hand); }

    test::TempFolder folder;
    test::TestProgram t;
    std::string piece;
    std::vector<std::string> status;
};

TEST_F(HandRecall, TwoHandsComeBackWholeAndTheBarAfterTheReading) {
    // Voice 1 right and voice 2 left, then split 55, bar 2 and loop 1-2 are all set before the
    // memory is written.
    t.ui.inputAnswers = {"1", "2"};
    t.p.form.Option2.PerformClick();
    t.p.settings.SplitNoteText = "55";
    t.p.live.PlayingBar = 2;
    ASSERT_TRUE(SetLoopBars(t.p, "1-2"));
    RememberOpenPiece(t.p);

    // Changing the split text before reopening shows that the recalled 55 wins over the current
    // setting.
    t.p.settings.SplitNoteText = "64";
    t.ui.prompts.clear();
    OpenAgain();
    EXPECT_TRUE(t.ui.prompts.empty()) << "nothing is asked";
    EXPECT_TRUE(t.p.form.Option2.Value());
    EXPECT_FALSE(t.p.form.Option1.Value());
    EXPECT_TRUE(t.p.live.TwoHands.load());
    EXPECT_EQ(t.p.form.Label5.Text(), "2");
    EXPECT_EQ(t.p.form.Label6.Text(), "1");
    // 55 is Gn3, so the label and the live split note agree.
    EXPECT_EQ(t.p.form.Label9.Text(), "Split-Note: Gn3");
    EXPECT_EQ(t.p.live.SplitNote.load(), 55) << "the keys split where the label says";
    EXPECT_EQ(Chords(kLeftHand), (std::vector<std::string>{"Cn3", "Gn3"})) << "the left hand plays voice 2";
    EXPECT_EQ(Chords(kRightHand), (std::vector<std::string>{"Cn5", "Dn5", "En5", "Fn5"}));
    EXPECT_EQ(t.p.live.PlayingBar, 2) << "put back after the reading, which stops at bar 1";
    EXPECT_EQ(t.p.form.Text3.Text(), " 2");
    EXPECT_EQ(t.p.live.LoopBars.load(), PackLoopBars(1, 2));
    // The status note lists every recalled item on one line.
    EXPECT_EQ(status, (std::vector<std::string>{
                           "As you left this piece: bar 2, loop 1-2, listening tempo 100 %, split note 55, "
                           "Left hand + Right hand (left hand voices 2, right hand voices 1)"}));
}

TEST_F(HandRecall, SplitByPitchComesBackAtItsSplitNote) {
    t.ui.inputAnswers = {"60"};
    t.p.form.Option3.PerformClick();
    RememberOpenPiece(t.p);
    // The by-pitch setting and the split text are changed after remembering, so only the recall
    // can bring back 60.
    t.p.settings.HandsByPitch = false;
    t.p.settings.SplitNoteText = "40";
    OpenAgain();
    EXPECT_TRUE(t.p.form.Option3.Value());
    EXPECT_TRUE(t.p.settings.HandsByPitch);
    EXPECT_EQ(t.p.live.SplitNote.load(), 60);
    EXPECT_EQ(Chords(kLeftHand), (std::vector<std::string>{"Cn3", "Gn3"}));
    ASSERT_EQ(status.size(), 1u);
    EXPECT_NE(status[0].find("Split by pitch"), std::string::npos) << status[0];
}

TEST_F(HandRecall, AModeThatNoLongerFitsLeavesTheHandsAsOpened) {
    // Voice 3 is not in this piece: the piece stays in All voices, nothing half set.
    Remember({{"hands", "two"}, {"rightVoices", "1"}, {"leftVoices", "3"}, {"bar", "2"}});
    OpenAgain();
    EXPECT_TRUE(t.p.form.Option1.Value());
    EXPECT_FALSE(t.p.form.Option2.Value());
    EXPECT_FALSE(t.p.live.TwoHands.load());
    EXPECT_EQ(t.p.form.Label5.Text(), "");
    EXPECT_TRUE(Chords(kLeftHand).empty());
    // The bar is still recalled even though the hands are not.
    EXPECT_EQ(t.p.live.PlayingBar, 2);
    EXPECT_EQ(status, (std::vector<std::string>{"As you left this piece: bar 2"}));
}

}  // namespace
}  // namespace tap
