// Real MIDI through a running JACK server: a test client plays the keyboard into the program's
// input port and another listens on its output port. Skips when no server runs
// (scripts/with-jackd.sh starts one).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "JackProbe.h"
#include "ScriptedUi.h"
#include "commands/WindowCommands.h"
#include "program/Program.h"
#include "commands/PlayCommands.h"
#include "play/jack/JackMidi.h"
#include "ScoreDumps.h"

namespace tap {
namespace {

using test::JackProbe;
using test::ProbeEvent;
using namespace std::chrono_literals;

constexpr auto kTimeout = 5s;

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::vector<std::uint32_t> MessagesOf(const std::vector<ProbeEvent>& events) {
    std::vector<std::uint32_t> out;
    for (const auto& e : events) out.push_back(e.message);
    return out;
}

class JackRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!JackProbe::ServerRunning()) {
            // Where a server was started for these tests, its absence is a failure.
            if (const char* required = std::getenv("TAPACCORDO_REQUIRE_JACK"); required && *required == '1')
                FAIL() << "no JACK server is running";
            GTEST_SKIP() << "no JACK server is running";
        }
        keyboard_ = std::make_unique<JackProbe>("tap_test_keyboard");
        synth_ = std::make_unique<JackProbe>("tap_test_synth");
        ASSERT_TRUE(keyboard_->Ok() && synth_->Ok());
    }
    // Why an expected message did not come: a busy machine can make the server drop cycles.
    std::string Arrivals() const {
        return "sent " + std::to_string(keyboard_->Sent().size()) + ", received " +
               std::to_string(synth_->ReceivedCount()) + ", late cycles (xruns) " + std::to_string(synth_->Xruns());
    }
    std::unique_ptr<JackProbe> keyboard_;
    std::unique_ptr<JackProbe> synth_;
};

// The device layer alone, with a handler that answers every message with two of its own.
struct Answering {
    MidiDevices* midi;
    std::atomic<int> calls{0};
    static void Handle(void* context, std::uint32_t message) noexcept {
        auto& self = *static_cast<Answering*>(context);
        self.calls.fetch_add(1);
        self.midi->SendShort(message + 0x0C00);  // an octave up
        self.midi->SendShort(PackShort(0xB0, 20, (message >> 8) & 0x7F));
    }
};

TEST_F(JackRoundTrip, OtherClientsPortsAreListedByNameAndOurOwnAreNot) {
    JackMidi jack("tapaccordo_test");
    const auto inputs = jack.InputNames();
    const auto outputs = jack.OutputNames();
    EXPECT_GE(IndexOf(inputs, keyboard_->OutName()), 0);
    EXPECT_GE(IndexOf(outputs, synth_->InName()), 0);
    EXPECT_LT(IndexOf(inputs, synth_->InName()), 0);  // an input port is not a source
    ASSERT_FALSE(jack.OutputPortName().empty());
    EXPECT_LT(IndexOf(inputs, jack.OutputPortName()), 0);
    EXPECT_LT(IndexOf(outputs, jack.InputPortName()), 0);
}

TEST_F(JackRoundTrip, EveryAnswerLeavesInTheCycleAndAtTheFrameItsKeyArrived) {
    MidiDevices midi;
    auto backend = std::make_unique<JackMidi>("tapaccordo_test");
    midi.AddBackend(std::move(backend));
    Answering answering{&midi};
    const int in = IndexOf(midi.InputNames(), keyboard_->OutName());
    const int out = IndexOf(midi.OutputNames(), synth_->InName());
    ASSERT_TRUE(in >= 0 && out >= 0);
    midi.InOpen(in, &Answering::Handle, &answering);
    midi.OutOpen(out);
    midi.InStart();

    keyboard_->Send(0x403C90, 5);
    keyboard_->Send(0x7F40B0, 40);
    keyboard_->Send(0x3C80, 90);
    ASSERT_TRUE(synth_->WaitForReceived(6, kTimeout)) << Arrivals();

    const auto sent = keyboard_->Sent();
    const auto got = synth_->Received();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(MessagesOf(got), (std::vector<std::uint32_t>{0x404890, PackShort(0xB0, 20, 0x3C), 0x7F4CB0,
                                                            PackShort(0xB0, 20, 0x40), 0x4880, PackShort(0xB0, 20, 0x3C)}));
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].frame, sent[i / 2].frame) << "answer " << i;

    // A send from this thread waits for the next cycle; closing lets it out before the wire is cut.
    midi.SendShort(0x7F7BB0);
    midi.CloseDevices();
    ASSERT_TRUE(synth_->WaitForReceived(6 + 1 + 16, kTimeout)) << Arrivals();
    const auto after = MessagesOf(synth_->Received());
    EXPECT_EQ(after[6], 0x7F7BB0u);
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(after[6 + static_cast<std::size_t>(n)], LocalControlMessage(n, true));
    EXPECT_EQ(answering.calls.load(), 3);
}

TEST_F(JackRoundTrip, AfterResetKeysNoLongerReachTheHandler) {
    MidiDevices midi;
    midi.AddBackend(std::make_unique<JackMidi>("tapaccordo_test"));
    Answering answering{&midi};
    const int in = IndexOf(midi.InputNames(), keyboard_->OutName());
    const int out = IndexOf(midi.OutputNames(), synth_->InName());
    ASSERT_TRUE(in >= 0 && out >= 0);
    midi.InOpen(in, &Answering::Handle, &answering);
    midi.OutOpen(out);
    midi.InStart();
    keyboard_->Send(0x403C90);
    ASSERT_TRUE(synth_->WaitForReceived(2, kTimeout)) << Arrivals();

    midi.InReset();
    // The keyboard also reaches the synthesiser directly: once the key arrives there, the
    // program's client, which runs between the two, has seen the cycle that carried it.
    ASSERT_EQ(jack_connect(keyboard_->Client(), keyboard_->OutName().c_str(), synth_->InName().c_str()), 0);
    keyboard_->Send(0x403E90);
    ASSERT_TRUE(synth_->WaitForReceived(3, kTimeout)) << Arrivals();
    EXPECT_EQ(MessagesOf(synth_->Received()).back(), 0x403E90u);
    EXPECT_EQ(answering.calls.load(), 1);
    midi.CloseDevices();
}

// The whole program: the score's chords for each key, at the touch scaled by the voice levels.
TEST_F(JackRoundTrip, KeysThroughTheEngineSoundTheNextChordOfEachHand) {
    test::ScriptedUi ui;
    Program p{ui};
    p.midi.AddBackend(std::make_unique<JackMidi>("tapaccordo_test"));
    WireHandlers(p);
    ASSERT_TRUE(test::LoadScoreDump(R"(LastBar 1
VoiceCount 2
SlotCount 0 2
SlotCount 1 1
Bar 0 0 1 1
Bar 0 1 1 1
Bar 1 0 1 1
Bar 1 1 1 1
On 0 1 [Cn4En4-11-12]
Off 0 1 [Cn4En4]
On 0 2 [Gn4-11]
Off 0 2 [Gn4]
On 1 1 [Cn3-11]
Off 1 1 [Cn3]
)", p.score));
    p.settings.BalanceMap[1] = ",2-50";  // voice 2 at half its touch from bar 1
    PublishBalanceMap(p);
    Form_Load(p);
    p.form.List2.SetListIndex(IndexOf(p.form.List2.Items(), keyboard_->OutName()));
    p.form.List3.SetListIndex(IndexOf(p.form.List3.Items(), synth_->InName()));
    ASSERT_TRUE(p.form.List2.ListIndex() >= 0 && p.form.List3.ListIndex() >= 0);

    Command1_Click(p);  // "Start playing"
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_TRUE(synth_->WaitForReceived(16, kTimeout)) << Arrivals();  // Local Control Off
    synth_->Clear();

    // Split note 64: key 70 and 72 play the right hand, key 40 the left.
    keyboard_->Send(0x644690, 3);                   // key 70 pressed, velocity 100
    keyboard_->Send(0x7F40B0, 10);                   // sustain pedal, passed on as it is
    keyboard_->Send(0x502890, 20);                   // key 40 pressed, velocity 80
    keyboard_->Send(0x004680, 30);                   // key 70 released
    keyboard_->Send(0x5A4891, 40);                   // key 72 pressed on channel 2, velocity 90
    keyboard_->Send(0x002890, 50);                   // key 40 released by a note-on at velocity 0
    const std::vector<std::uint32_t> expected = {
        0x643C90, 0x324090,  // C4 at 100, E4 (voice 2) at 50
        0x7F40B0,
        0x503090,            // C3 at 80
        0x3C80, 0x4080,      // the right hand's first chord released
        0x5A4390,            // G4 at 90 on channel 1
        0x3080,              // C3 released
    };
    ASSERT_TRUE(synth_->WaitForReceived(expected.size(), kTimeout)) << Arrivals();
    const auto got = synth_->Received();
    EXPECT_EQ(MessagesOf(got), expected);
    // Each note left in the cycle and at the frame of the key that played it.
    const auto sent = keyboard_->Sent();
    const std::size_t fromKey[] = {0, 0, 1, 2, 3, 3, 4, 5};
    for (std::size_t i = 0; i < got.size() && i < std::size(fromKey); ++i)
        EXPECT_EQ(got[i].frame, sent[fromKey[i]].frame) << "note " << i;

    // "Stop playing" releases G4, still held, lets up the sustain pedal left down, then gives
    // the keyboard its sound back.
    Command2_Click(p);
    ASSERT_TRUE(synth_->WaitForReceived(expected.size() + 2 + 16, kTimeout)) << Arrivals();
    const auto all = MessagesOf(synth_->Received());
    EXPECT_EQ(all[expected.size()], 0x4380u);
    EXPECT_EQ(all[expected.size() + 1], 0x40B0u);
    EXPECT_EQ(all.back(), LocalControlMessage(16, true));

    // What was played is kept for saving: the engine's notes and the releases on Stop.
    std::vector<std::uint32_t> kept;
    for (const auto& m : p.midi.Recorder.Messages()) kept.push_back(m.message);
    std::vector<std::uint32_t> played = expected;
    played.push_back(0x4380);
    played.push_back(0x40B0);
    EXPECT_EQ(kept, played);
}

}  // namespace
}  // namespace tap
