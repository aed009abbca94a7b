// Pedals the player leaves down are let up when playing ends, before Local Control On.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include "PlayRig.h"

namespace tap::test {
namespace {

using Calls = std::vector<std::string>;

// Builds a control-change message for one pedal: the status byte is 0xB0 ORed with the zero-based
// channel, so channel 0 here is MIDI channel 1.
std::uint32_t Pedal(int controller, int value, int channel = 0) {
    return PackShort(static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
                     static_cast<std::uint8_t>(value));
}

// Formats a send as the rig's call log records it, with the message as six hex digits,
// zero-padded; a message of 0x40B0 becomes "send 0040B0".
std::string SendCall(std::uint32_t message) {
    char text[16];
    std::snprintf(text, sizeof text, "send %06X", message);
    return text;
}

// The sends between the end of the engine and the first Local Control On message.
Calls SendsBeforeLocalControlOn(const Calls& calls) {
    Calls before;
    for (const std::string& call : calls) {
        // Keeps only the sends before the first Local Control On. If no such message is logged,
        // every call is kept, so a missing Local Control On still fails the comparison.
        if (call == SendCall(LocalControlMessage(1, true))) break;
        before.push_back(call);
    }
    return before;
}

struct PedalCase {
    const char* what;
    std::vector<std::uint32_t> played;
    std::vector<std::uint32_t> letUp;  // in channel order, then sustain, sostenuto, soft
};

// A value of 40 counts as down. A pedal pressed twice gets one let-up, and controllers 7, 65 and 1
// get none. With several channels, the let-ups come out by channel number and not in the order
// played.
const PedalCase kCases[] = {
    {"sustain down at the stop", {Pedal(64, 127)}, {Pedal(64, 0)}},
    {"sustain down and up again", {Pedal(64, 127), Pedal(64, 0)}, {}},
    {"a half-pressed sustain is down", {Pedal(64, 40)}, {Pedal(64, 0)}},
    {"sostenuto and soft down, sustain up",
     {Pedal(66, 127), Pedal(67, 100), Pedal(64, 127), Pedal(64, 0)},
     {Pedal(66, 0), Pedal(67, 0)}},
    {"several channels, each let up on its own",
     {Pedal(64, 127, 9), Pedal(64, 127, 0), Pedal(67, 127, 3), Pedal(64, 0, 9)},
     {Pedal(64, 0, 0), Pedal(67, 0, 3)}},
    {"other controllers are not pedals", {Pedal(7, 100), Pedal(65, 127), Pedal(1, 64)}, {}},
    {"pressed twice, let up once", {Pedal(64, 127), Pedal(64, 127)}, {Pedal(64, 0)}},
};

class PedalRelease : public ::testing::TestWithParam<PedalCase> {
protected:
    void SetUp() override { rig.Load(UniformPiece(2, 1, "Cn4-11", "Cn4")); }
    PlayRig rig;
    Program& p = rig.p;
};

TEST_P(PedalRelease, StopLetsUpWhatIsStillDownBeforeLocalControlOn) {
    const PedalCase& c = GetParam();
    ASSERT_TRUE(CheckAndOpenDevices(p));
    EXPECT_EQ(rig.Play(c.played), c.played) << "pedals still go through unchanged";
    // Clearing the log leaves only what the stop itself sends.
    rig.t.midiLog->ClearRecords();
    Command2_Click(p);
    Calls expected;
    for (std::uint32_t message : c.letUp) expected.push_back(SendCall(message));
    EXPECT_EQ(SendsBeforeLocalControlOn(rig.Calls()), expected);

    // Nothing is left down for a second stop.
    Command1_Click(p);
    rig.t.midiLog->ClearRecords();
    Command2_Click(p);
    EXPECT_EQ(SendsBeforeLocalControlOn(rig.Calls()), Calls{});
}

TEST_P(PedalRelease, ExitLetsUpWhatIsStillDownBeforeLocalControlOn) {
    const PedalCase& c = GetParam();
    ASSERT_TRUE(CheckAndOpenDevices(p));
    rig.Play(c.played);
    rig.t.midiLog->ClearRecords();
    // Leaving the window ends playing without Command2, and it must let up the same pedals.
    Form_Unload(p);
    Calls expected;
    for (std::uint32_t message : c.letUp) expected.push_back(SendCall(message));
    EXPECT_EQ(SendsBeforeLocalControlOn(rig.Calls()), expected);
}

INSTANTIATE_TEST_SUITE_P(Pedals, PedalRelease, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PedalCase>& caseInfo) {
                             std::string name;
                             // Test names may hold only letters and digits, so everything else is
                             // dropped: "sustain down at the stop" becomes "sustaindownatthestop".
                             // The cast keeps isalnum from getting a negative char.
                             for (const char* c = caseInfo.param.what; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace tap::test
