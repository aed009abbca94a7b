/*
 * These tests check the form's start-up and shutdown through TestProgram, whose virtual MIDI
 * backends record each device call as a line of text. Form_Load fills the input and output lists
 * and sets which buttons are usable. Form_Unload, run directly or through the exit button,
 * releases held notes, sends Local Control On, resets, and closes the devices.
 * LocalControlOnThenClose builds that expected log once so each test can compare it as a whole.
 * Tests clear the log after setup, so that only the calls under test are compared.
 */
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "commands/WindowCommands.h"
#include "ScoreDumps.h"

namespace tap {
namespace {

using test::ScriptedUi;
using test::TestProgram;

TEST(FormLoad, FillsTheListsInDeviceOrderAcrossBackendsAndDisablesStopAndVariableHands) {
    TestProgram t;
    t.p.midi.AddBackend(std::make_unique<VirtualMidi>(t.midiLog, std::vector<std::string>{"In B", "In C"},
                                                      std::vector<std::string>{}));
    t.p.midi.AddBackend(std::make_unique<VirtualMidi>(t.midiLog, std::vector<std::string>{},
                                                      std::vector<std::string>{"Out B", "Out C"}));
    Form_Load(t.p);
    // The built-in virtual device heads each list, followed by each backend's devices in the order
    // the backends were added.
    EXPECT_EQ(t.p.form.List2.Items(), (std::vector<std::string>{"Virtual keyboard", "In B", "In C"}));
    EXPECT_EQ(t.p.form.List3.Items(), (std::vector<std::string>{"Virtual synth", "Out B", "Out C"}));
    // No line is selected after loading, and Dont_map starts checked.
    EXPECT_EQ(t.p.form.List2.ListIndex(), -1);
    EXPECT_EQ(t.p.form.List3.ListIndex(), -1);
    EXPECT_FALSE(t.p.form.Command2.Enabled());
    EXPECT_FALSE(t.p.form.Command_var_hands.Enabled());
    EXPECT_TRUE(t.p.form.Command1.Enabled());
    EXPECT_TRUE(t.p.form.Dont_map.Value());
    EXPECT_TRUE(t.ui.messages.empty());

    // The index of a line is the device the open calls reach.
    t.p.midi.InOpen(2, nullptr, nullptr);
    t.p.midi.OutOpen(2);
    EXPECT_EQ(t.midiLog->Calls(), (std::vector<std::string>{"open in 1", "open out 1"}));
    t.p.midi.CloseDevices();
}

TEST(FormLoad, WithoutDevicesLeavesBothListsEmptyAndStartAsksForAnInput) {
    ScriptedUi ui;
    Program p(ui);
    WireHandlers(p);
    Form_Load(p);
    EXPECT_TRUE(p.form.List2.Items().empty());
    EXPECT_TRUE(p.form.List3.Items().empty());
    p.form.Command1.PerformClick();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Please select an Input Device"});
    Form_Unload(p);  // nothing was open: shutdown still completes
}

// Each call is a control change (status Bn) for controller 7A (Local Control) with value 7F (on),
// packed low byte first. Channels 2 to 16 (n = 1 to 15) go first and channel 1 (n = 0) last,
// followed by reset, stop and both closes.
std::vector<std::string> LocalControlOnThenClose() {
    std::vector<std::string> calls;
    for (int n = 1; n <= 15; ++n) {
        char text[32];
        std::snprintf(text, sizeof text, "send 7F7AB%X", n);
        calls.emplace_back(text);
    }
    calls.emplace_back("send 7F7AB0");  // channel 1 last
    for (const char* call : {"reset", "stop", "close in", "close out"}) calls.emplace_back(call);
    return calls;
}

struct OpenDevices : ::testing::Test {
    TestProgram t;
    void SetUp() override {
        WireHandlers(t.p);
        Form_Load(t.p);
        // The input is opened with a callback that ignores every message.
        t.p.midi.InOpen(0, [](void*, std::uint32_t) noexcept {}, nullptr);
        t.p.midi.OutOpen(0);
        t.p.midi.InStart();
        // The log is cleared so that only the calls made by shutdown are compared.
        t.midiLog->ClearRecords();
    }
};

TEST_F(OpenDevices, UnloadSendsLocalControlOnToAllChannelsThenClosesBothDevices) {
    Form_Unload(t.p);
    EXPECT_EQ(t.midiLog->Calls(), LocalControlOnThenClose());
    EXPECT_FALSE(t.p.midi.InputOpen());
    EXPECT_FALSE(t.p.midi.OutputOpen());
}

// The exit button shuts down and quits once. Running Form_Unload afterwards adds no call, so the
// log is unchanged.
TEST_F(OpenDevices, ExitShutsDownTwiceWithoutFurtherEffectAndQuits) {
    t.p.form.Command3.PerformClick();
    EXPECT_EQ(t.midiLog->Calls(), LocalControlOnThenClose());
    EXPECT_EQ(t.ui.quitCount, 1);
    // Closing the window afterwards runs the shutdown again; the devices are closed by then.
    Form_Unload(t.p);
    EXPECT_EQ(t.midiLog->Calls(), LocalControlOnThenClose());
}

TEST(Shutdown, ClosingWhileAKeyIsHeldReleasesItsNotesBeforeLocalControlOn) {
    TestProgram t;
    ASSERT_TRUE(test::LoadScoreDump("LastBar 1\nVoiceCount 1\nSlotCount 0 1\nBar 0 0 1 1\nBar 0 1 1 1\n"
                                    "On 0 1 [Cn4En4-11-11]\nOff 0 1 [Cn4En4]\n",
                                    t.p.score));
    WireHandlers(t.p);
    Form_Load(t.p);
    // The first line of each list is selected before Start is clicked.
    t.p.form.List2.SetListIndex(0);
    t.p.form.List3.SetListIndex(0);
    t.p.form.Command1.PerformClick();
    // Status 90 is a note on, channel 1, for key 0x45 at velocity 0x50. The piece's chord is C4
    // and E4, so shutdown sends note offs (status 80, velocity 0) for keys 0x3C and 0x40 before
    // Local Control On.
    t.midiLog->Deliver({0x504590});  // a key pressed and still held
    t.midiLog->ClearRecords();

    Form_Unload(t.p);
    std::vector<std::string> expected = {"send 003C80", "send 004080"};
    for (const auto& call : LocalControlOnThenClose()) expected.push_back(call);
    EXPECT_EQ(t.midiLog->Calls(), expected);
}

}  // namespace
}  // namespace tap
