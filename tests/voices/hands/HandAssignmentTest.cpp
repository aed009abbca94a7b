/*
 * Tests how voices are given to the two hands and how the split note is moved. The option buttons
 * and the Change command ask for right-hand and left-hand voice ranges, store the answers in the
 * settings, read the piece again with them and show them in labels. The fixture opens a two-voice
 * MIDI XML piece and queues typed answers, which each prompt takes in order; the prompts and
 * messages it records are compared whole. The split-note pitch code and the joined-bars answer
 * reader are tested directly, and the reader's carried end bar links one answer to the next. The
 * joined-bars dialog and split-note changes are checked by the bars they mark and by which hand
 * plays the next struck key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KeyMessages.h"
#include "PieceFixtures.h"
#include "ScoreDumps.h"
#include "commands/Readouts.h"
#include "commands/WindowCommands.h"
#include "play/PlayEngine.h"
#include "commands/HandCommands.h"
#include "voices/OptionAnswers.h"

namespace tap {
namespace {

using test::TempFolder;
using test::TestProgram;

// Both questions begin with the voices of kTwoVoicesMidiXml.
const std::string kTwoVoices = "Voices of the piece:\r\nVoice 1: 4 notes, Cn5-Fn5\r\nVoice 2: 2 notes, Cn3-Gn3\r\n";
// The right-hand question ends with the pitch code of the split note in force; the default split
// text 64 names En4, as the SplitNotePitchCode cases below confirm.
const std::string kRightPrompt64 = kTwoVoices +
    "Right hand: Voice or from voice - to voice (none=0)\r\nExamples: 1, 1-2, 1-3\r\n(Actual Split Note=En4)";
// The left-hand question shows no split note, so both questions can be compared against fixed
// strings.
const std::string kLeftPrompt = kTwoVoices + "Left hand: Voice or from voice - to voice\r\nEx: 2, 3-5, 0 ";

// Fixture for one open piece: every prompt takes the next queued answer, and the recorded messages
// and prompts are checked after each command.
class HandAssignment : public ::testing::Test {
protected:
    // Wiring the handlers first lets PerformClick on a form control run its command, the route
    // most tests take.
    void SetUp() override { WireHandlers(t.p); }
    void Open(const char* midiXml) {
        test::OpenMidiXmlPiece(t, folder.Write("piece.midxml", midiXml));
        // Messages from opening are dropped so that each test sees only what the command under
        // test reported.
        t.ui.messages.clear();
    }
    // Answers are appended and taken first in, first out; any that no question takes stay in
    // inputAnswers, which several tests check.
    void Answer(std::vector<std::string> answers) {
        for (auto& answer : answers) t.ui.inputAnswers.push_back(std::move(answer));
    }
    // Gives the number of playable slots the last reading gave that hand; the cast is needed
    // because SlotCount is indexed by size_t.
    int Slots(int hand) const { return t.p.score.SlotCount[static_cast<std::size_t>(hand)]; }

    TempFolder folder;
    TestProgram t;
};

// Enabling the joined-bars command first shows that an attempt without a piece also disables it
// again.
TEST_F(HandAssignment, ModeCommandsWithoutAPieceOnlyAskToOpenOne) {
    t.p.form.Command_var_hands.SetEnabled(true);
    Option2_Click(t.p);
    Command8_Click(t.p);
    Option1_Click(t.p);
    // Each of the three commands gives the same message and asks nothing.
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>(3, "First Open a File")));
    EXPECT_TRUE(t.ui.prompts.empty());
    EXPECT_FALSE(t.p.form.Command_var_hands.Enabled());
    // The right-hand voices keep their default 1-100, so nothing was half applied.
    EXPECT_EQ(t.p.settings.RightHandVoices, "1-100");
    EXPECT_FALSE(t.p.live.TwoHands.load());
}

// One sequence of typed answers and what it must leave: the settings and labels hold the raw text,
// and the slot counts show which voices each hand got.
struct RangeCase {
    const char* name;
    std::vector<std::string> answers;
    std::string right, left;
    std::vector<std::string> messages;
    int rightSlots, leftSlots;
};
// Lets googletest print a case by its name in failure reports.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class VoiceRanges : public HandAssignment, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(VoiceRanges, AnswersBecomeTheHandsVoicesAndThePieceIsReadWithThem) {
    const RangeCase& c = GetParam();
    Open(test::kTwoVoicesMidiXml);
    Answer(c.answers);
    // Option2 asks for the right hand first and the left second, taking the queued answers in that
    // order.
    t.p.form.Option2.PerformClick();
    EXPECT_EQ(t.p.settings.RightHandVoices, c.right);
    EXPECT_EQ(t.p.settings.LeftHandVoices, c.left);
    EXPECT_EQ(t.ui.messages, c.messages);
    // A leftover answer would mean fewer questions were asked than the case expects.
    EXPECT_TRUE(t.ui.inputAnswers.empty()) << "every answer is asked for";
    // Voice 1 has 4 notes and voice 2 has 2, but they sound together (C3 with C5, G3 with E5), so
    // a hand given 1-2 gets 4 slots, not 6.
    EXPECT_EQ(Slots(kRightHand), c.rightSlots);
    EXPECT_EQ(Slots(kLeftHand), c.leftSlots);
    EXPECT_EQ(t.p.form.Label6.Text(), c.right);
    EXPECT_EQ(t.p.form.Label5.Text(), c.left);
}

// A range with no end such as 2- gives the hand no voice, and a bare number gives that voice
// alone. 2-9 is accepted and gives 2 slots, the ones of voice 2. Unknown voices are refused for
// each hand with a message, so 7-9 and 3 are each followed by a valid answer for the same hand.
// The name generator uses each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(
    TwoVoicePiece, VoiceRanges,
    ::testing::Values(
        RangeCase{"OneVoiceEach", {"1", "2"}, "1", "2", {}, 4, 2},
        RangeCase{"EmptyRightHandGivenWithOkGivesItNoVoice", {"", "2"}, "", "2", {}, 0, 2},
        RangeCase{"BareNumberIsThatVoiceOnly", {"2", "0"}, "2", "0", {}, 2, 0},
        RangeCase{"RangeWithoutEndIsNoVoice", {"2-", "1-2"}, "2-", "1-2", {}, 0, 4},
        RangeCase{"BothVoicesRightNoneLeft", {"1-2", "0"}, "1-2", "0", {}, 4, 0},
        RangeCase{"UnknownVoicesAreAskedAgainPerHand",
                  {"7-9", "1", "3", "2"},
                  "1",
                  "2",
                  {"Voice 7-9 does not exist", "Voice 3 does not exist"},
                  4,
                  2},
        RangeCase{"OnlyTheNumberBeforeTheDashIsChecked", {"2-9", "0"}, "2-9", "0", {}, 2, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(HandAssignment, TwoHandsAsksWithTheSplitNoteAndEntersTheTwoHandsMode) {
    Open(test::kTwoVoicesMidiXml);
    ASSERT_EQ(t.p.live.SplitNote.load(), 0) << "All voices plays on the whole keyboard";
    // 7 and 9 are refused, so each hand is asked twice, which gives four prompts: right, right,
    // left, left.
    Answer({"7", "1", "9", "2"});
    t.p.form.Option2.PerformClick();
    EXPECT_EQ(t.ui.prompts, (std::vector<std::string>{kRightPrompt64, kRightPrompt64, kLeftPrompt, kLeftPrompt}));
    // The split text 64 becomes the live split note, and the label shows its code En4.
    EXPECT_EQ(t.p.form.Label9.Text(), "Split-Note: En4");
    EXPECT_EQ(t.p.form.Label4.Text().rfind("Midi File: ", 0), 0u) << "the reader reported the re-read";
    EXPECT_EQ(t.p.live.SplitNote.load(), 64);
    EXPECT_TRUE(t.p.live.TwoHands.load());
    // The Dont_map check mark is shown at start, so the balance is skipped for two hands.
    EXPECT_TRUE(t.p.live.SkipBalance.load());
    EXPECT_TRUE(t.p.live.DontMapChoice.load());
    // The joined-bars command is enabled here for a MIDI piece in two hands; the MusicXML test
    // below expects it disabled.
    EXPECT_TRUE(t.p.form.Command_var_hands.Enabled());
    EXPECT_FALSE(t.p.form.Command2.Enabled()) << "playing is stopped";
}

// With the Dont_map mark cleared, both the balance skip and the stored Dont_map choice become
// false.
TEST_F(HandAssignment, TwoHandsFollowsTheDontMapCheckMark) {
    Open(test::kTwoVoicesMidiXml);
    t.p.form.Dont_map.SetValue(false);
    Answer({"1", "2"});
    t.p.form.Option2.PerformClick();
    EXPECT_FALSE(t.p.live.SkipBalance.load());
    EXPECT_FALSE(t.p.live.DontMapChoice.load());
}

// 200 is stored as the live split note although it has no pitch code, so the prompt and the label
// show an empty code.
TEST_F(HandAssignment, SplitNoteOutsideTheMidiRangeShowsNoPitchCode) {
    Open(test::kTwoVoicesMidiXml);
    t.p.settings.SplitNoteText = "200";
    Answer({"1", "2"});
    t.p.form.Option2.PerformClick();
    ASSERT_FALSE(t.ui.prompts.empty());
    EXPECT_EQ(t.ui.prompts[0], kTwoVoices +
              "Right hand: Voice or from voice - to voice (none=0)\r\nExamples: 1, 1-2, 1-3\r\n(Actual Split Note=)");
    EXPECT_EQ(t.p.form.Label9.Text(), "Split-Note: ");
    EXPECT_EQ(t.p.live.SplitNote.load(), 200);
}

TEST(SplitNotePitchCode, NamesOnlyMidiNotes) {
    // Halves round to the even note (60.5 to 60, Cn4; 61.5 to 62, Dn4). Only 0 to 127 get a name,
    // and text with no number reads as 0, giving Cn-1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"64", "En4"}, {"60", "Cn4"}, {"64.4", "En4"}, {"60.5", "Cn4"}, {"61.5", "Dn4"}, {"127", "Gn9"},
        {"0", "Cn-1"}, {"128", ""},   {"-1", ""},      {"1e300", ""},   {"abc", "Cn-1"}};
    for (const auto& [text, code] : cases) EXPECT_EQ(SplitNotePitchCode(text), code) << text;
}

TEST(ReadJoinedBarsAnswer, ReadsOneAnswerWithTheEndBarCarriedOver) {
    using Step = JoinedBarsAnswer::Step;
    // Each case gives the end bar before the call and the end bar it must hold afterwards, because
    // ReadJoinedBarsAnswer changes the caller's end bar.
    struct Case {
        const char* answer;
        double endBefore;
        Step step;
        std::int64_t from, to;
        bool join;
        double endAfter;
    };
    // A dash joins and a star unjoins. A bare number runs from itself to the end bar carried from
    // the previous answer, so 20 after an end of 24 unjoins 20 to 24, while 5 against an end of 0
    // is refused as reversed. Fractions round half to even for the bars (4.5 to 4, 6.5 to 6), but
    // the carried end keeps 6.5. An end past the table is clamped to kMaxBar, so 2500-2600 gives
    // from above to.
    const Case cases[] = {
        {"", 7, Step::Finish, 0, -1, false, 7},
        {"0", 7, Step::UnjoinAll, 0, -1, false, 7},
        {"all", 7, Step::UnjoinAll, 0, -1, false, 7},
        {"12-24", 0, Step::Mark, 12, 24, true, 24},
        {"20*24", 0, Step::Mark, 20, 24, false, 24},
        {"10-12*14", 0, Step::Mark, 10, 14, true, 14},  // "*" gives the end, "-" still joins
        {"20", 24, Step::Mark, 20, 24, false, 24},
        {"5", 0, Step::BarsReversed, 0, -1, false, 0},
        {"9-5", 0, Step::BarsReversed, 0, -1, false, 5},  // the end bar is taken even when refused
        {"4.5-6.5", 0, Step::Mark, 4, 6, true, 6.5},
        {"-2*4", 0, Step::Mark, 0, 4, true, 4},  // a minus sign joins as a dash does
        {"1995-99999", 0, Step::Mark, 1995, kMaxBar, true, 99999},
        {"2500-2600", 0, Step::Mark, 2500, kMaxBar, true, 2600},  // nothing inside the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        double endBar = c.endBefore;
        // endBar is passed by reference, which is why it starts as a local copy of endBefore.
        const JoinedBarsAnswer read = ReadJoinedBarsAnswer(c.answer, endBar);
        EXPECT_EQ(read.step, c.step);
        EXPECT_EQ(endBar, c.endAfter);
        // fromBar, toBar and join are checked only for Mark, the one step that carries a range.
        if (c.step != Step::Mark) continue;
        EXPECT_EQ(read.fromBar, c.from);
        EXPECT_EQ(read.toBar, c.to);
        EXPECT_EQ(read.join, c.join);
    }
}

TEST_F(HandAssignment, TwoHandsForAMusicXmlPieceReadsItAgainButOffersNoJoinedBars) {
    test::OpenMusicXmlPiece(t, folder.Write("piece.xml", test::kTwoVoicesMusicXml));
    ASSERT_EQ(t.p.score.VoiceCount, 2);
    ASSERT_EQ(Slots(kLeftHand), 0);
    Answer({"1", "2"});
    t.p.form.Option2.PerformClick();
    // After the new reading, voice 1 fills two right-hand slots and voice 2 one left-hand slot.
    EXPECT_EQ(Slots(kRightHand), 2);
    EXPECT_EQ(Slots(kLeftHand), 1);
    EXPECT_FALSE(t.p.form.Command_var_hands.Enabled());
    EXPECT_TRUE(t.p.live.TwoHands.load());
    EXPECT_EQ(t.p.form.Label4.Text().rfind("MusicXML File: ", 0), 0u);
}

TEST_F(HandAssignment, AllVoicesReturnsToOneHandOnTheWholeKeyboard) {
    Open(test::kTwoVoicesMidiXml);
    Answer({"1", "2"});
    t.p.form.Option2.PerformClick();
    ASSERT_EQ(Slots(kLeftHand), 2);
    // Option1 resets the voices to 1-100 and 0 and reads the piece again, so all four slots return
    // to the right hand.
    t.p.form.Option1.PerformClick();
    EXPECT_EQ(t.p.settings.RightHandVoices, "1-100");
    EXPECT_EQ(t.p.settings.LeftHandVoices, "0");
    EXPECT_EQ(Slots(kRightHand), 4);
    EXPECT_EQ(Slots(kLeftHand), 0);
    EXPECT_EQ(t.p.live.SplitNote.load(), 0);
    EXPECT_EQ(t.p.settings.SplitNoteText, "64") << "the typed split is kept for the next two-hands choice";
    EXPECT_FALSE(t.p.live.TwoHands.load());
    EXPECT_FALSE(t.p.live.SkipBalance.load());
    EXPECT_FALSE(t.p.form.Command_var_hands.Enabled());
    // All three hand labels are cleared once one hand plays the whole keyboard.
    EXPECT_EQ(t.p.form.Label5.Text(), "");
    EXPECT_EQ(t.p.form.Label6.Text(), "");
    EXPECT_EQ(t.p.form.Label9.Text(), "");
}

TEST_F(HandAssignment, ChangeInAllVoicesModeSelectsTwoHandsSoTheTypedVoicesApply) {
    Open(test::kTwoVoicesMidiXml);
    ASSERT_TRUE(t.p.form.Option1.Value());
    Answer({"1", "2"});
    // Command8 in All voices switches the option buttons to Option2 and asks both questions only
    // once, so the mode switch does not ask a second time.
    t.p.form.Command8.PerformClick();
    EXPECT_TRUE(t.p.form.Option2.Value());
    EXPECT_FALSE(t.p.form.Option1.Value());
    EXPECT_EQ(t.ui.prompts.size(), 2u) << "the questions are asked once";
    EXPECT_EQ(t.p.settings.RightHandVoices, "1");
    EXPECT_EQ(Slots(kLeftHand), 2);
}

TEST_F(HandAssignment, ChangeInTwoHandsModeAsksAgain) {
    Open(test::kTwoVoicesMidiXml);
    // The first two answers give right 1 and left 2; Command8 takes the last two and swaps them,
    // so the left hand ends with voice 1's 4 slots.
    Answer({"1", "2", "2", "1"});
    t.p.form.Option2.PerformClick();
    t.p.form.Command8.PerformClick();
    EXPECT_EQ(t.ui.prompts.size(), 4u);
    EXPECT_EQ(t.p.settings.RightHandVoices, "2");
    EXPECT_EQ(Slots(kRightHand), 2);
    EXPECT_EQ(Slots(kLeftHand), 4);
}

// The split note decides the hand of the next key struck, without reading the piece again.
struct SplitCase {
    // The typed answer to the split-note question.
    const char* answer;
    // The live split note the answer must give; a fractional answer is kept as typed.
    double splitNote;
    int leftKey;   // the highest key of the left hand
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.answer; }

class ChangeSplit : public HandAssignment, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ChangeSplit, TakesEffectAtTheNextKey) {
    const SplitCase& c = GetParam();
    // A score dump with two slots in each hand: the right plays C5 then D5, the left C3 then D3,
    // so no voices are read.
    ASSERT_TRUE(test::LoadScoreDump("LastBar 1\nVoiceCount 2\nSlotCount 0 2\nSlotCount 1 2\n"
                                    "On 0 1 [Cn5-11]\nOn 0 2 [Dn5-11]\nOn 1 1 [Cn3-12]\nOn 1 2 [Dn3-12]\n",
                                    t.p.score));
    Answer({c.answer});
    t.p.form.Note_Split.PerformClick();
    EXPECT_EQ(t.p.settings.SplitNoteText, c.answer);
    EXPECT_EQ(t.p.live.SplitNote.load(), c.splitNote);
    EXPECT_EQ(t.p.score.SlotCount[0], 2) << "the piece is not read again";

    // Striking the highest left-hand key and the key above it makes each hand play its first slot.
    // With a split of 59.5, key 59 goes left and key 60 right; with 64, key 64 itself still goes
    // left.
    OpenEngine(t.p.live);
    InputCallback(t.p.engine, test::On(c.leftKey, 100));
    InputCallback(t.p.engine, test::On(c.leftKey + 1, 100));
    CloseEngine(t.p.live);
    // Readouts are drained into the text boxes before they are compared.
    DrainReadouts(t.p);
    EXPECT_EQ(t.p.form.Text4.Text(), "Cn3 on");
    EXPECT_EQ(t.p.form.Text1.Text(), "Cn5 on");
}

// A split of 0 gives the left hand key 0 alone; 59.5 shows that a fractional split is kept.
INSTANTIATE_TEST_SUITE_P(Keys, ChangeSplit,
                         ::testing::Values(SplitCase{"0", 0, 0}, SplitCase{"64", 64, 64}, SplitCase{"59.5", 59.5, 59}));

// Three runs of the dialog without a piece. Each prompt shows the split in force before the
// answer, so 52 appears twice because 300 is refused between the runs, and 40 is stored although
// no piece is open.
TEST_F(HandAssignment, ChangeSplitPromptShowsTheActualSplitAndStoresWithoutAPiece) {
    Answer({"52", "300", "40"});
    Note_Split_Click(t.p);
    Note_Split_Click(t.p);
    Note_Split_Click(t.p);
    const std::string head = "Enter Split-Note number (when playing with two hands)\r\nC4=60, C#4=61, D4=62,...etc\r\n";
    EXPECT_EQ(t.ui.prompts, (std::vector<std::string>{head + "Actual Split-Note number= 64 (En4)",
                                                       head + "Actual Split-Note number= 52 (En3)",
                                                       head + "Actual Split-Note number= 52 (En3)"}));
    EXPECT_EQ(t.p.live.SplitNote.load(), 40);
    // 300 is no MIDI note: refused, and the split stays where it was.
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>{kSplitNoteAccepted}));
}

// Joined bars: which bars end up joined after one run of the dialog.
struct JoinCase {
    const char* name;
    std::vector<std::string> answers;
    std::vector<int> joined;  // bars that must hold 1; every other bar must hold 0
    int refusals;             // "Second bar must be higher than first" messages
};
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class JoinedBarsDialog : public HandAssignment, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinedBarsDialog, MarksTheNamedBars) {
    const JoinCase& c = GetParam();
    t.p.live.JoinedBars[3].store(1);  // left from an earlier run or a map
    Answer(c.answers);
    // The click function is called directly with no piece open, so only the joined-bars table is
    // checked.
    Command_var_hands_Click(t.p);
    EXPECT_EQ(t.ui.messages, std::vector<std::string>(static_cast<std::size_t>(c.refusals),
                                                      "Second bar must be higher than first"));
    std::vector<int> joined;
    // Every bar from 0 to kMaxBar inclusive is scanned, so a mark written beyond a clamped range
    // would show.
    for (int bar = 0; bar <= kMaxBar; ++bar)
        if (t.p.live.JoinedBars[static_cast<std::size_t>(bar)].load() == 1) joined.push_back(bar);
    EXPECT_EQ(joined, c.joined);
    // A final unused answer must remain when the dialog is expected to end before it, as it does
    // after 0 or an empty answer.
    EXPECT_EQ(t.ui.inputAnswers.size(), c.answers.back() == "unused" ? 1u : 0u) << "where the dialog ended";
}

// Builds the expected list: the bars from `from` to `to` inclusive plus the extra bars, sorted to
// match the ascending scan.
std::vector<int> Bars(int from, int to, std::vector<int> more = {}) {
    std::vector<int> bars = std::move(more);
    for (int bar = from; bar <= to; ++bar) bars.push_back(bar);
    std::sort(bars.begin(), bars.end());
    return bars;
}

// Bar 3 is preset, so cases that list it show it kept, while 0 or text without a number clears it
// as well. 9-5 and a first bare 5 (against end bar 0) each give one refusal message. 1995-99999 is
// clamped to the table's last bar, and a range wholly beyond the table writes nothing. -2*4 starts
// at bar 0, and because the minus joins, bars 0 to 4 are marked.
INSTANTIATE_TEST_SUITE_P(
    Answers, JoinedBarsDialog,
    ::testing::Values(
        JoinCase{"DashJoinsBothEndsIncluded", {"12-24"}, Bars(12, 24, {3}), 0},
        JoinCase{"StarUnjoins", {"12-24", "20*24"}, Bars(12, 19, {3}), 0},
        JoinCase{"ZeroClearsAllAndEnds", {"12-24", "0", "unused"}, {}, 0},
        JoinCase{"TextWithoutNumberClearsAll", {"all"}, {}, 0},
        JoinCase{"EmptyAnswerEndsAtOnce", {"", "unused"}, {3}, 0},
        JoinCase{"EqualBarsJoinThatBar", {"7-7"}, {3, 7}, 0},
        JoinCase{"EndBelowBeginIsRefusedAndAskedAgain", {"9-5", "5-9"}, Bars(5, 9, {3}), 1},
        JoinCase{"FirstBareNumberMeetsEndBarZero", {"5"}, {3}, 1},
        JoinCase{"BareNumberUnjoinsUpToThePreviousEnd", {"12-24", "20"}, Bars(12, 19, {3}), 0},
        JoinCase{"StarWinsOverDashForTheEndBar", {"10-12*14"}, Bars(10, 14, {3}), 0},
        JoinCase{"FractionsAreRounded", {"4.5-6.5"}, {3, 4, 5, 6}, 0},
        JoinCase{"BarsBeyondTheTableAreClamped", {"1995-99999"}, Bars(1995, 2000, {3}), 0},
        JoinCase{"RangeWhollyBeyondTheTableWritesNothing", {"2500-2600", "1e300-1e301"}, {3}, 0},
        JoinCase{"NegativeBeginIsClampedToBarZero", {"-2*4"}, Bars(0, 4), 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(HandAssignment, JoinedBarsAreReadIntoTheRightHand) {
    Open(test::kTwoVoicesMidiXml);
    // 1 and 2 select two hands, and 2-2 answers the joined-bars dialog; all three are queued up
    // front.
    Answer({"1", "2", "2-2"});
    t.p.form.Option2.PerformClick();
    ASSERT_TRUE(t.p.form.Command_var_hands.Enabled());
    // Clearing Dont_map before joining is what makes SkipBalance false afterwards.
    t.p.form.Dont_map.SetValue(false);
    t.p.form.Command_var_hands.PerformClick();
    EXPECT_EQ(t.p.live.JoinedBars[2].load(), 1);
    // Joining bar 2 moves its G3 from the left hand to the right, so the left keeps one slot and
    // right slot 3 begins with E5 plus G3.
    EXPECT_EQ(Slots(kLeftHand), 1) << "G3 of bar 2 moved to the right hand";
    EXPECT_EQ(t.p.score.SlotNotesOn(kRightHand, 3).substr(0, 6), "En5Gn3");
    EXPECT_EQ(t.p.live.SplitNote.load(), 64);
    EXPECT_FALSE(t.p.live.SkipBalance.load()) << "follows the Dont_map check mark";
    EXPECT_TRUE(t.p.live.TwoHands.load());
}

}  // namespace
}  // namespace tap
