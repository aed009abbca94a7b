// Start, stop and the bar jumps, with scripted answers and the virtual devices.
#include <gtest/gtest.h>

#include <functional>

#include "PlayRig.h"

namespace tap::test {
namespace {

using Calls = std::vector<std::string>;
using Messages = std::vector<std::uint32_t>;

// The right hand's key; presses of it sound the right-hand slots.
constexpr int kRightKey = 80;

// The sixteen expected "send" log lines, one for each channel 1..16. Each prints
// LocalControlMessage as six uppercase hex digits.
Calls LocalControlCalls(bool on) {
    Calls calls;
    char text[16];
    for (int n = 1; n <= 16; ++n) {
        std::snprintf(text, sizeof text, "send %06X", LocalControlMessage(n, on));
        calls.emplace_back(text);
    }
    return calls;
}

// Concatenates the call lists in the order given.
Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Twelve bars of two slots per hand; every slot is C4 in voice 3.
class Navigation : public ::testing::Test {
protected:
    // The Change hook makes SetText on the bar box run Text5_Change, just as typing into the form
    // would.
    void SetUp() override {
        rig.Load(UniformPiece(12, 2, "Cn4-13", "Cn4"));
        p.form.Text5.Change = [this] { Text5_Change(p); };
    }

    // Counts as playing only when Start is disabled, Stop is enabled and the input device is open.
    bool Playing() const { return !p.form.Command1.Enabled() && p.form.Command2.Enabled() && p.midi.InputOpen(); }

    PlayRig rig;
    // Members are initialised in declaration order, so rig already exists when these references
    // into it are bound.
    Program& p = rig.p;
    ScriptedUi& ui = rig.ui;
};

TEST(CheckAndOpenDevices, RefusesWithTheMessageOfWhatIsMissing) {
    struct Case {
        bool input;
        bool output;
        bool rightHandNotes;
        const char* message;
        Calls calls;
        bool inputLeftOpen;
    };
    // No input: the message appears and no device is touched. No output: input 0 is opened and
    // then closed again. No right-hand notes: both devices open and the input is left open.
    const Case cases[] = {
        {false, true, true, "Please select an Input Device", {}, false},
        {true, false, true, "Please select an Output Device", {"open in 0", "close in"}, false},
        {true, true, false, "No notes found. Please open a music file again", {"open in 0", "open out 0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PlayRig rig(false);
        // Left-hand notes alone do not make a piece playable.
        rig.Load(c.rightHandNotes ? UniformPiece(2, 1, "Cn4-11", "Cn4")
                                  : "LastBar 1\nSlotCount 1 1\nBar 1 0 1 1\nOn 1 1 [Cn3-11]\nOff 1 1 [Cn3]\n");
        // Leaving a list without a selection is how each case makes that device missing.
        if (c.input) rig.p.form.List2.SetListIndex(0);
        if (c.output) rig.p.form.List3.SetListIndex(0);
        Command1_Click(rig.p);
        EXPECT_EQ(rig.ui.messages, (Calls{c.message}));
        EXPECT_EQ(rig.Calls(), c.calls);
        EXPECT_EQ(rig.p.midi.InputOpen(), c.inputLeftOpen);
        // After a refusal, the buttons and the input list are back in their stopped state.
        EXPECT_TRUE(rig.p.form.Command1.Enabled());
        EXPECT_FALSE(rig.p.form.Command2.Enabled());
        EXPECT_TRUE(rig.p.form.List2.Enabled());
    }
}

// Bars 0 and 1 are applied at start: voice 3 gets 10 from bar 0 and voice 2 gets 5 from bar 1. The
// positions {7, 7} are reset to {0, 0}, and the calls follow the order open in, open out, sixteen
// Local Control off, start.
TEST_F(Navigation, StartOpensBothDevicesTurnsLocalControlOffAndStartsTheInput) {
    rig.SetBalance(0, ",3-10");
    rig.SetBalance(1, ",2-5");
    rig.SetBalance(2, ",3-90");
    p.live.OnPosition = {7, 7};
    Command1_Click(p);
    EXPECT_EQ(rig.Calls(), Join({{"open in 0", "open out 0"}, LocalControlCalls(false), {"start"}}));
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(p.form.List2.Enabled());
    EXPECT_FALSE(p.form.List3.Enabled());
    EXPECT_EQ(p.live.OnPosition, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(p.live.NextBar, 1);
    EXPECT_EQ(p.live.VoiceLevel[3].load(), 10) << "bars 0 and 1 are applied, bar 2 not yet";
    EXPECT_EQ(p.live.VoiceLevel[2].load(), 5);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Navigation, StopForgetsThePositionsButKeepsTheBars) {
    Command1_Click(p);
    // Three press and release pairs sound slots 1 and 2 (bar 1) and slot 3 (bar 2), so the bar
    // readout shows " 2".
    rig.Play({On(kRightKey, 100), Off(kRightKey), On(kRightKey, 100), Off(kRightKey), On(kRightKey, 100),
              Off(kRightKey)});
    EXPECT_EQ(p.form.Text3.Text(), " 2");
    // A nonzero level is planted so the test can check that stopping clears it.
    p.live.VoiceLevel[3] = 30;
    rig.t.midiLog->ClearRecords();
    Command2_Click(p);
    EXPECT_EQ(rig.Calls(), Join({LocalControlCalls(true), {"reset", "stop", "close in", "close out"}}))
        << "no note was held, so none is switched off";
    EXPECT_FALSE(p.form.Command2.Enabled());
    EXPECT_TRUE(p.form.Command1.Enabled());
    EXPECT_TRUE(p.form.List2.Enabled());
    EXPECT_TRUE(p.form.List3.Enabled());
    EXPECT_EQ(p.live.OnPosition, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(p.live.OffPosition, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(p.live.VoiceLevel[3].load(), 0);
    EXPECT_EQ(p.form.Text1.Text(), "");
    EXPECT_EQ(p.form.Text3.Text(), "");
    EXPECT_EQ(p.form.Text4.Text(), "");
    // Stopping keeps PlayingBar 2 and NextBar 3 while it zeroes the positions and empties the
    // readouts.
    EXPECT_EQ(p.live.PlayingBar, 2);
    EXPECT_EQ(p.live.NextBar, 3);
}

TEST(StopPlaying, SwitchesOffTheNotesOfHeldKeysBeforeLocalControlOn) {
    PlayRig rig;
    // Right slot 2's release also ends E4 of slot 1; the left hand's voice 2 is silenced.
    rig.Load(R"(LastBar 1
SlotCount 0 2
SlotCount 1 1
Bar 0 0 1 1
Bar 0 1 1 1
Bar 1 0 1 1
Bar 1 1 1 1
On 0 1 [Cn4En4-11-11]
Off 0 1 [Cn4]
On 0 2 [Gn4-11]
Off 0 2 [En4Gn4]
On 1 1 [Cn3-12]
Off 1 1 [Cn3]
)");
    Program& p = rig.p;
    Command1_Click(p);
    // A level of 100 takes the whole touch, so the left key's C3 (48) is sent with velocity 0.
    p.live.VoiceLevel[2] = 100;
    // The release sends Slot 1's Off list, C4 (60). E4 (64) and G4 (67) are still sounding when
    // Stop is clicked.
    EXPECT_EQ(rig.Play({On(kRightKey, 90), On(30, 90), On(kRightKey, 90), Off(kRightKey)}),
              (Messages{On(60, 90), On(64, 90), On(48, 0), On(67, 90), Off(60)}));
    rig.t.midiLog->ClearRecords();
    Command2_Click(p);
    // The two sends before Local Control on are the note-offs of E4 and G4. C3, sounded at
    // velocity 0, gets none.
    EXPECT_EQ(rig.Calls(), Join({{"send 004080", "send 004380"},
                                 LocalControlCalls(true),
                                 {"reset", "stop", "close in", "close out"}}));
    // Nothing is left to switch off a second time.
    Command1_Click(p);
    rig.t.midiLog->ClearRecords();
    Command2_Click(p);
    EXPECT_EQ(rig.Calls(), Join({LocalControlCalls(true), {"reset", "stop", "close in", "close out"}}));
}

TEST_F(Navigation, GoToBarPositionsEachHandBeforeTheFirstSlotOfTheBar) {
    struct Case {
        const char* answer;
        int bar;
    };
    // Bar b begins at slot 2b - 1 for both hands; bar 0 has no entry and so begins at 0.
    const Case cases[] = {{"", 0},     {"12", 12}, {"2.5", 2},  {"3.5", 4},
                          {"7 bars", 7}, {"&H3", 3}, {"-5", 0}, {"-0.4", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer '") + c.answer + "'");
        ui.inputAnswers = {c.answer};
        Command4_Click(p);
        // Bar 5 puts each hand at 8, just before slot 9 = 2·5 − 1. Bar 0 gives -1, before slot 0.
        const int before = c.bar == 0 ? -1 : 2 * c.bar - 2;
        EXPECT_EQ(p.live.OnPosition, (std::array<int, 2>{before, before}));
        EXPECT_EQ(p.live.OffPosition, (std::array<int, 2>{before, before}));
        EXPECT_EQ(p.live.NextBar, c.bar);
        EXPECT_EQ(p.form.Text3.Text(), " " + std::to_string(c.bar));
        EXPECT_TRUE(Playing());
    }
    // One prompt per case shows each jump asked exactly once.
    EXPECT_EQ(ui.prompts, Calls(std::size(cases), "Bar Number?"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Navigation, GoToBarZeroSoundsTheEmptySlotZeroAndAnnouncesBarZero) {
    Command4_Click(p);  // no answer
    // The first press sounds the empty slot 0: no message is sent, but the readouts show " on" and
    // bar 0. The next press sounds slot 1, C4 (60).
    EXPECT_TRUE(rig.Play({On(kRightKey, 100)}).empty());
    EXPECT_EQ(p.form.Text1.Text(), " on");
    EXPECT_EQ(p.form.Text3.Text(), " 0");
    EXPECT_EQ(p.live.PlayingBar, 0);
    EXPECT_EQ(p.live.NextBar, 1);
    EXPECT_EQ(rig.Play({On(kRightKey, 100)}), (Messages{On(60, 100)}));
    EXPECT_EQ(p.form.Text3.Text(), " 1");
}

TEST_F(Navigation, GoToBarBeyondTheLastBarAsksAgain) {
    // "13" and "1e9" both exceed the last bar, 12, so each earns a message and a new prompt. "12"
    // is accepted.
    ui.inputAnswers = {"13", "1e9", "12"};
    Command4_Click(p);
    EXPECT_EQ(ui.messages, (Calls{"Last bar is 12", "Last bar is 12"}));
    EXPECT_EQ(ui.prompts, (Calls{"Bar Number?", "Bar Number?", "Bar Number?"}));
    EXPECT_EQ(p.live.NextBar, 12);
    EXPECT_EQ(rig.Play({On(kRightKey, 100)}), (Messages{On(60, 100)}));
    // Bar 12's first slot is 2·12 − 1 = 23.
    EXPECT_EQ(p.live.OnPosition[0], 23);
    EXPECT_EQ(p.live.PlayingBar, 12);
}

TEST_F(Navigation, TypingInTheBarBoxJumpsAtEveryKeystroke) {
    Command1_Click(p);
    rig.t.midiLog->ClearRecords();
    // Each SetText fires Change, and every jump restarts the devices. Two keystrokes therefore
    // give the reset, stop, close, open, start cycle twice.
    p.form.Text5.SetText("1");
    EXPECT_EQ(p.live.NextBar, 1);
    EXPECT_EQ(p.form.Text3.Text(), " 1");
    p.form.Text5.SetText("12");
    EXPECT_EQ(p.live.NextBar, 12);
    // 22 is just before slot 23, bar 12's first.
    EXPECT_EQ(p.live.OnPosition[0], 22);
    EXPECT_EQ(p.form.Text3.Text(), " 12");
    EXPECT_TRUE(Playing());
    Calls lifecycle;
    for (const auto& call : rig.Calls())
        if (call.rfind("send", 0) != 0) lifecycle.push_back(call);
    const Calls once = {"reset", "stop", "close in", "close out", "open in 0", "open out 0", "start"};
    EXPECT_EQ(lifecycle, Join({once, once}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Navigation, ABarBoxNumberBeyondTheLastBarGoesToTheLastBar) {
    p.form.Text5.SetText("99");
    EXPECT_EQ(ui.messages, (Calls{"Last bar is 12"}));
    EXPECT_EQ(p.live.NextBar, 12);
    // The box keeps the typed "99" while the jump itself goes to bar 12.
    EXPECT_EQ(p.form.Text5.Text(), "99");
    EXPECT_TRUE(Playing());
}

TEST_F(Navigation, NextBarStopsAtTheLastBar) {
    ui.inputAnswers = {"12"};
    Command4_Click(p);
    rig.Play({On(kRightKey, 100)});
    ASSERT_EQ(p.live.PlayingBar, 12);
    // At the last bar, ">" leaves both the bar and the position (22, before slot 23) where they
    // were.
    CompasEndavant_Click(p);
    EXPECT_EQ(p.live.PlayingBar, 12);
    EXPECT_EQ(p.live.NextBar, 12);
    EXPECT_EQ(p.form.Text3.Text(), " 12");
    EXPECT_EQ(p.live.OnPosition[0], 22);
    EXPECT_TRUE(Playing());
}

TEST_F(Navigation, PreviousBarAtBarZeroStopsAndNextBarComesBackToZero) {
    ui.inputAnswers = {"3"};
    Command4_Click(p);
    rig.Play({On(kRightKey, 100)});
    // From bar 3, "<" goes to bar 2 with the position 2, just before slot 3.
    CompasEnrera_Click(p);
    EXPECT_EQ(p.live.PlayingBar, 2);
    EXPECT_EQ(p.live.OnPosition[0], 2);
    EXPECT_EQ(p.form.Text3.Text(), " 2");
    CompasEnrera_Click(p);
    CompasEnrera_Click(p);
    EXPECT_EQ(p.live.PlayingBar, 0);
    EXPECT_TRUE(Playing());
    // "<" at bar 0 gives PlayingBar -1, stops playing, closes the input and clears the bar
    // readout. ">" from there restarts at bar 0 before slot 0.
    CompasEnrera_Click(p);
    EXPECT_EQ(p.live.PlayingBar, -1);
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(p.midi.InputOpen());
    EXPECT_EQ(p.form.Text3.Text(), "");
    CompasEndavant_Click(p);
    EXPECT_EQ(p.live.PlayingBar, 0);
    EXPECT_EQ(p.live.OnPosition[0], -1);
    EXPECT_TRUE(Playing());
}

// Every jump sets the bar "<" and ">" count from, whether or not a key was played since.
TEST_F(Navigation, StepsCountFromTheBarJumpedTo) {
    // Each case first goes to bar 3 and plays one slot, then jumps. ">" and "<" must then count
    // from the bar jumped to.
    struct Case {
        const char* jump;
        std::function<void()> go;
        int bar;
    };
    const Case jumps[] = {
        {"Go to bar 5", [this] { ui.inputAnswers = {"5"}; Command4_Click(p); }, 5},
        {"bar box 5", [this] { p.form.Text5.SetText("5"); }, 5},
        {"bar box 0", [this] { p.form.Text5.SetText("0"); }, 0},
        {">" " from bar 5", [this] { ui.inputAnswers = {"5"}; Command4_Click(p); CompasEndavant_Click(p); }, 6},
        {"<" " from bar 5", [this] { ui.inputAnswers = {"5"}; Command4_Click(p); CompasEnrera_Click(p); }, 4},
    };
    for (const Case& c : jumps) {
        SCOPED_TRACE(c.jump);
        // Bar 3 was the last bar played: the steps must not count from it.
        ui.inputAnswers = {"3"};
        Command4_Click(p);
        rig.Play({On(kRightKey, 100), Off(kRightKey)});
        ASSERT_EQ(p.live.PlayingBar, 3);
        c.go();
        CompasEndavant_Click(p);
        EXPECT_EQ(p.live.NextBar, c.bar + 1);
        CompasEnrera_Click(p);
        EXPECT_EQ(p.live.NextBar, c.bar);
        EXPECT_EQ(p.form.Text3.Text(), " " + std::to_string(c.bar));
        EXPECT_TRUE(Playing());
    }
}

// Bars 2, 5 and 6 set voice 3 to 20, 40 and 70. Going to bar 5 applies every bar up to 5, with the
// last entry winning (40); bar 6 is not applied.
TEST_F(Navigation, AStartAtABarPlaysTheLevelsOfEveryBarUpToIt) {
    rig.SetBalance(2, ",3-20");
    rig.SetBalance(5, ",3-40");
    rig.SetBalance(6, ",3-70");
    ui.inputAnswers = {"5", "4"};
    Command4_Click(p);
    EXPECT_EQ(p.live.VoiceLevel[3].load(), 40);
    // A level of 40 takes 40% of the touch: 100 becomes 60.
    EXPECT_EQ(rig.Play({On(kRightKey, 100)}), (Messages{On(60, 60)}));
    // The second queued answer, 4, goes back to bar 4, where bar 2's 20 is the latest level.
    Command4_Click(p);
    EXPECT_EQ(p.live.VoiceLevel[3].load(), 20);
    p.live.SkipBalance = true;
    CompasEndavant_Click(p);
    EXPECT_EQ(p.live.VoiceLevel[3].load(), 0) << "skipping the balance applies no bar";
}

TEST_F(Navigation, BarNumbersBeyondTheBarTableAreKeptInsideIt) {
    // Bar numbers above the table's 2000 are held at 2000: 2400 becomes 2000, and a ">" there
    // stays put.
    p.score.LastBar = 2500;  // a voice map can claim more bars than the table holds
    ui.inputAnswers = {"2400"};
    Command4_Click(p);
    EXPECT_EQ(p.live.NextBar, 2000);
    EXPECT_EQ(p.form.Text3.Text(), " 2000");
    EXPECT_EQ(p.live.OnPosition[0], -1) << "bar 2000 of this piece has no slots";
    p.live.PlayingBar = 2000;
    CompasEndavant_Click(p);
    EXPECT_EQ(p.live.PlayingBar, 2000);
    // A negative number in the box goes to bar 0 without a message.
    p.form.Text5.SetText("-3");
    EXPECT_EQ(p.live.NextBar, 0);
    EXPECT_EQ(p.form.Text3.Text(), " 0");
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace tap::test
