// The Practice menu: what each item asks and what it sets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PlayRig.h"
#include "PracticePiece.h"
#include "commands/Accompaniment.h"
#include "commands/PracticeCommands.h"
#include "play/LoopBars.h"

namespace tap::test {
namespace {

// With four bars, "1-4" is accepted and "2-5" refused.
const PracticePiece kFourBars{{std::vector<int>{2, 2, 2, 2}, std::vector<int>{1, 1, 1, 1}}};

// Each case first sets 2-3 and then answers. A bad answer keeps 2-3 and the tick and shows one
// message. An empty answer clears the loop to 0 and unticks. Cancelling keeps everything,
// silently.
TEST(PracticeMenu, LoopBarsTakesARangeWithinThePieceOrNothing) {
    struct Case {
        std::optional<std::string> answer;  // nullopt: the box is cancelled
        std::uint32_t expected;  // LoopBars afterwards, from 2-3 set before
        bool ticked;
        bool message;
    };
    const Case cases[] = {
        {"1-4", PackLoopBars(1, 4), true, false}, {"3-3", PackLoopBars(3, 3), true, false},
        {"", 0, false, false},                      {"3-2", PackLoopBars(2, 3), true, true},
        {"0-2", PackLoopBars(2, 3), true, true},    {"2-5", PackLoopBars(2, 3), true, true},
        {"2", PackLoopBars(2, 3), true, true},      {"2-3x", PackLoopBars(2, 3), true, true},
        {std::nullopt, PackLoopBars(2, 3), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancelled)"));
        PlayRig rig;
        rig.Load(kFourBars.Dump());
        // The queued answers feed the input boxes in order.
        rig.ui.inputAnswers.push_back("2-3");
        LoopBarsItem_Click(rig.p);
        rig.ui.inputAnswers.push_back(c.answer);
        LoopBarsItem_Click(rig.p);
        EXPECT_EQ(rig.p.live.LoopBars.load(), c.expected);
        EXPECT_EQ(rig.p.form.LoopBarsItem.Value(), c.ticked);
        EXPECT_EQ(rig.ui.messages.size(), c.message ? 1u : 0u);
    }
}

// Answers outside 25–200 show a message and keep 100. An empty answer keeps 100 with no message.
TEST(PracticeMenu, ListeningTempoStaysWithin25And200Percent) {
    struct Case {
        const char* answer;
        double expected;
        bool message;
    };
    const Case cases[] = {{"50", 50, false}, {"200", 200, false}, {"25", 25, false},
                          {"20", 100, true},  {"250", 100, true}, {"", 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        PlayRig rig;
        rig.ui.inputAnswers.push_back(c.answer);
        ListenTempoItem_Click(rig.p);
        EXPECT_EQ(rig.p.settings.ListenTempoPercent, c.expected);
        EXPECT_EQ(rig.ui.messages.size(), c.message ? 1u : 0u);
        ASSERT_EQ(rig.ui.prompts.size(), 1u);
        // Each case starts fresh, so the prompt always states the range and "Now 100 percent.".
        EXPECT_NE(rig.ui.prompts[0].find("(25–200):\r\nNow 100 percent."), std::string::npos) << rig.ui.prompts[0];
    }
}

// Clicking each item twice ticks it and then unticks it. With only the metronome left on, the
// settings and bar 1's passage options show it.
TEST(PracticeMenu, CountInAndMetronomeSwitchOnAndOffTickedWhileOn) {
    PlayRig rig;
    Program& p = rig.p;
    // The items below are clicked through PerformClick, so the menu is wired first.
    WirePracticeMenu(p);
    for (Control* item : {&p.form.CountInItem, &p.form.MetronomeItem}) {
        SCOPED_TRACE(item->Text());
        item->PerformClick();
        EXPECT_TRUE(item->Value());
        item->PerformClick();
        EXPECT_FALSE(item->Value());
    }
    p.form.MetronomeItem.PerformClick();
    EXPECT_FALSE(p.settings.CountIn);
    EXPECT_TRUE(p.settings.Metronome);
    EXPECT_TRUE(ProgramPassage(p, 1).metronome);
    EXPECT_FALSE(ProgramPassage(p, 1).countIn);
}

// Choosing one hand unticks the other. Clicking the ticked hand again sets -1, and the player
// plays both hands.
TEST(PracticeMenu, OneHandAtMostIsPlayedByTheProgram) {
    PlayRig rig;
    Program& p = rig.p;
    AccompanyLeftItem_Click(p);
    EXPECT_EQ(p.settings.AccompaniedHand, kLeftHand);
    AccompanyRightItem_Click(p);
    EXPECT_EQ(p.settings.AccompaniedHand, kRightHand);
    EXPECT_FALSE(p.form.AccompanyLeftItem.Value());
    EXPECT_TRUE(p.form.AccompanyRightItem.Value());
    AccompanyRightItem_Click(p);  // the ticked one again: the player plays both
    EXPECT_EQ(p.settings.AccompaniedHand, -1);
    EXPECT_FALSE(p.form.AccompanyRightItem.Value());
}

}  // namespace
}  // namespace tap::test
