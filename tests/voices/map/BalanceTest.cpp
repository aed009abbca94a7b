/*
 * Tests the balance dialog, which asks again and again for bar, voice range and percentage
 * entries. It appends each accepted entry to that bar's balance text and publishes the result for
 * the engine. It also tests the Dont map toggle.
 */
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "commands/BalanceCommands.h"

namespace tap {
namespace {

using test::TestProgram;

// The message for any entry the dialog refuses; the dialog then asks again.
constexpr const char* kBadEntry = "Error with the data entered. Please enter again";

// One session of the balance dialog on a four-voice piece whose bar 5 already holds ",1-10"
// and whose voice 2 is at level 40.
struct DialogCase {
    const char* why;
    std::vector<std::string> answers;
    std::vector<std::pair<int, std::string>> bars;  // bar texts afterwards
    std::vector<std::string> messages;
    // Counts the last question as well, the one with no answer left, so one accepted answer gives
    // two questions.
    std::size_t questions;  // how many times the dialog asked
    int voice2Level;        // 0 once a bar or the whole map was deleted
};

class BalanceDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(BalanceDialog, EditsTheBarsAsAnswered) {
    const DialogCase& c = GetParam();
    TestProgram t;
    t.p.score.VoiceCount = 4;
    t.p.settings.BalanceMap[5] = ",1-10";
    // Publishing bar 5 first makes the engine's copy match the settings before the dialog runs.
    PublishBalanceMap(t.p);
    // A nonzero level for voice 2 shows whether the dialog resets the levels.
    t.p.live.VoiceLevel[2] = 40;
    t.ui.inputAnswers.assign(c.answers.begin(), c.answers.end());

    Command9_Click(t.p);

    for (const auto& [bar, text] : c.bars) EXPECT_EQ(t.p.settings.BalanceMap[bar], text) << "bar " << bar;
    EXPECT_EQ(t.ui.messages, c.messages);
    EXPECT_EQ(t.ui.prompts.size(), c.questions);
    EXPECT_EQ(t.p.live.VoiceLevel[2].load(), c.voice2Level);
    // The engine reads what the dialog left, not an older copy.
    const BalanceLevels* levels = t.p.live.balance.Current();
    for (const auto& [bar, text] : c.bars) {
        const auto stored = static_cast<std::size_t>(bar) < levels->bars.size() ? levels->bars[bar].size() : 0u;
        EXPECT_EQ(stored, DecodeBalanceText(text).size()) << "bar " << bar;
    }
}

// A range expands to one item per voice, so "1,2-4,15" twice gives six items. A missing percent
// takes the voice number, so "7,3" gives ",3-3". Bar 2000 is accepted and 2001 refused. Halves
// round to even: 2.5 gives bar 2, and 1.5-2.5 gives voices 2 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceDialog,
    ::testing::Values(
        DialogCase{"RangeTwiceGivesSixItems", {"1,2-4,15", "1,2-4,15"}, {{1, ",2-15,3-15,4-15,2-15,3-15,4-15"}}, {}, 3, 40},
        DialogCase{"ItemsAreAppended", {"5,2-3,12.5"}, {{5, ",1-10,2-12.5,3-12.5"}}, {}, 2, 40},
        DialogCase{"ZeroPercentIsFullLoudness", {"23,2,0"}, {{23, ",2-0"}}, {}, 2, 40},
        DialogCase{"SingleVoiceNeedsNoDash", {"5,3,20"}, {{5, ",1-10,3-20"}}, {}, 2, 40},
        DialogCase{"MissingPercentTakesTheVoice", {"7,3"}, {{7, ",3-3"}}, {}, 2, 40},
        DialogCase{"NoCommaAsksAgain", {"5", "6,1,5"}, {{5, ",1-10"}, {6, ",1-5"}}, {}, 3, 40},
        DialogCase{"DeletingABarResetsEveryLevel", {"5,0", "6,4,1"}, {{5, ""}, {6, ",4-1"}}, {}, 3, 0},
        DialogCase{"ZeroDeletesTheWholeMapAndEnds", {"6,1,5", "0", "7,1,5"}, {{5, ""}, {6, ""}, {7, ""}}, {}, 2, 0},
        DialogCase{"NoNumberDeletesTheWholeMap", {"all,1,5"}, {{5, ""}}, {}, 1, 0},
        DialogCase{"LastVoiceBelowFirst", {"5,3-2,10"}, {{5, ",1-10"}}, {kBadEntry}, 2, 40},
        DialogCase{"VoiceBeyondThePiece", {"5,2-7,10"}, {{5, ",1-10"}}, {"Voice 7 does not exist"}, 2, 40},
        DialogCase{"NegativeFirstVoice", {"1,-2,15"}, {{1, ""}}, {kBadEntry}, 2, 40},
        DialogCase{"BarBeyondTheTable", {"2001,1,15", "2000,1,15"}, {{2000, ",1-15"}}, {kBadEntry}, 3, 40},
        DialogCase{"NegativeBar", {"-3,1,15", "-3,0"}, {{5, ",1-10"}}, {kBadEntry, kBadEntry}, 3, 40},
        DialogCase{"PercentOutsideZeroToHundred", {"5,1,101", "5,1-1,-5"}, {{5, ",1-10"}}, {kBadEntry, kBadEntry}, 3, 40},
        DialogCase{"FractionalBarAndVoicesRoundHalfToEven", {"2.5,1.5-2.5,50"}, {{2, ",2-50"}}, {}, 2, 40}),
    [](const auto& testInfo) { return std::string(testInfo.param.why); });

// With no answers queued, the dialog asks once and ends.
TEST(BalanceDialog, AsksWithTheEightLinePrompt) {
    TestProgram t;
    Command9_Click(t.p);
    const std::vector<std::string> lines = {
        "Bar , Voice(-Voice) , % (to finish enter nothing)",
        "Examples:",
        "1,2-4,15: in bar#1 sound level of voices 2,3,4 decrease a 15%",
        "23,2,0: In bar#23 voice 2 returns to maximum loudness (-0%)",
        "23,1,17: In bar#23 voice 1 level decrease a 17%",
        "(percentage is always absolut -in reference to the maximum-, not relative to the previous state)",
        "To delete a bar data enter bar,0 (Ex. 23,0)",
        "To delete all the map enter 0"};
    std::string expected;
    // The expected prompt joins its lines with CRLF, with none after the last line.
    for (const auto& line : lines) expected += (expected.empty() ? "" : "\r\n") + line;
    ASSERT_EQ(t.ui.prompts.size(), 1u);
    EXPECT_EQ(t.ui.prompts[0], expected);
}

// VoiceCount is zero here, so even voice 1 lies beyond the piece; the entry is refused and bar 5
// stays empty.
TEST(BalanceDialog, WithoutAPieceEveryVoiceIsRefused) {
    TestProgram t;
    t.ui.inputAnswers = {"5,1,10"};
    Command9_Click(t.p);
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Voice 1 does not exist"});
    EXPECT_EQ(t.p.settings.BalanceMap[5], "");
}

// The mark starts set; each click flips it and sets both live flags to the new mark.
TEST(DontMap, EachClickReversesTheMarkAndTheEnginesChoice) {
    TestProgram t;
    ASSERT_TRUE(t.p.form.Dont_map.Value());
    for (const bool expected : {false, true, false}) {
        Dont_map_Click(t.p);
        EXPECT_EQ(t.p.form.Dont_map.Value(), expected);
        EXPECT_EQ(t.p.live.SkipBalance.load(), expected);
        EXPECT_EQ(t.p.live.DontMapChoice.load(), expected);
    }
}

}  // namespace
}  // namespace tap
