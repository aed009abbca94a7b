/*
 * Checks the SendRecorder inside MidiDevices, which keeps each short message sent to the output
 * together with a clock reading. The Devices fixture joins a virtual MIDI backend, a clock the
 * test sets by hand and an input handler that sends back whatever arrives, so delivered input
 * reaches the recorder through the same SendShort the engine uses. The first tests follow when a
 * session begins (InStart), when keeping stops (Local Control On) and how long a session lasts
 * after closing. The last two drive a bare recorder on the steady clock: two threads at once, and
 * more messages than it holds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "play/devices/MidiDevices.h"
#include "play/devices/SendRecorder.h"
#include "play/devices/VirtualMidi.h"

namespace tap {
namespace {

// A clock the test moves by hand, read by the recorder on whichever thread sends.
struct ManualClock {
    // Atomic because the recorder reads it on the sending thread, which can be the driver's while
    // the test writes it.
    std::atomic<std::int64_t> nowNs{0};
    // A static function with a void* context, so it can be handed to SetClock as a plain function
    // pointer with &clock as its argument.
    static std::int64_t Read(void* context) noexcept {
        return static_cast<ManualClock*>(context)->nowNs.load();
    }
};

struct Devices {
    std::shared_ptr<VirtualMidiLog> log = std::make_shared<VirtualMidiLog>();
    MidiDevices midi;
    ManualClock clock;

    // Both name lists are read once before any open by index, and the clock is set before any
    // session, so every recorded time is a ManualClock reading.
    Devices() {
        midi.AddBackend(std::make_unique<VirtualMidi>(log));
        midi.InputNames();
        midi.OutputNames();
        midi.Recorder.SetClock(&ManualClock::Read, &clock);
    }
    // The handler sends what arrives, as the engine forwards a pedal.
    static void Forward(void* context, std::uint32_t message) noexcept {
        // Sending from the input handler is what makes delivered messages pass through the
        // recorder at all.
        static_cast<MidiDevices*>(context)->SendShort(message);
    }
    void Open() {
        midi.InOpen(0, &Forward, &midi);
        midi.OutOpen(0);
    }
};

std::vector<std::uint32_t> Messages(const SendRecorder& recorder) {
    std::vector<std::uint32_t> out;
    for (const auto& m : recorder.Messages()) out.push_back(m.message);
    return out;
}

TEST(SendRecorder, KeepsWhatIsSentFromTheStartOfTheInputUntilLocalControlOn) {
    Devices d;
    d.Open();
    // Sent before InStart, so these 16 Local Control Off messages reach the output but are not
    // kept.
    d.midi.SendLocalControl(false);
    d.clock.nowNs = 1000;
    d.midi.InStart();
    // Both are stamped 1000, the clock reading when they arrive.
    d.log->Deliver({0x7F40B0, 0x10C0});   // from the driver's thread
    d.clock.nowNs = 5000;
    d.midi.SendShort(0x3C80);             // from the window's thread, as Stop's note-offs
    d.midi.SendLocalControl(true);
    d.midi.InReset();
    d.midi.InStop();
    d.midi.InClose();
    d.midi.OutClose();

    // Of the 35 messages sent (16 off, 3 played, 16 on), only the 3 between InStart and Local
    // Control On are kept.
    const auto kept = d.midi.Recorder.Messages();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].message, 0x7F40B0u);
    EXPECT_EQ(kept[0].timeNs, 1000);
    EXPECT_EQ(kept[1].message, 0x10C0u);
    EXPECT_EQ(kept[2].message, 0x3C80u);
    EXPECT_EQ(kept[2].timeNs, 5000);
    // Every message did reach the output, kept or not.
    EXPECT_EQ(d.log->Sent().size(), 16u + 3u + 16u);
}

TEST(SendRecorder, TheLastSessionSurvivesClosingAndIsForgottenOnlyWhenTheNextBegins) {
    Devices d;
    d.Open();
    d.midi.InStart();
    d.log->Deliver({0x403C90});
    // The session outlives CloseDevices: the kept message is still there afterwards.
    d.midi.CloseDevices();
    EXPECT_EQ(Messages(d.midi.Recorder), std::vector<std::uint32_t>{0x403C90});

    // Opening without starting (as a refused start does) keeps it.
    d.Open();
    // The output is open but no session has begun, so this send leaves the old recording alone.
    d.midi.SendShort(0x403E90);
    EXPECT_EQ(Messages(d.midi.Recorder), std::vector<std::uint32_t>{0x403C90});

    // InStart begins a new session, which drops 0x403C90 and keeps only what comes after.
    d.midi.InStart();
    d.log->Deliver({0x404090});
    EXPECT_EQ(Messages(d.midi.Recorder), std::vector<std::uint32_t>{0x404090});
}

TEST(SendRecorder, WithoutAnOutputNothingIsKept) {
    Devices d;
    // No OutOpen here: Forward's SendShort has no output, and nothing is recorded.
    d.midi.InOpen(0, &Devices::Forward, &d.midi);
    d.midi.InStart();
    d.log->Deliver({0x403C90});
    EXPECT_TRUE(d.midi.Recorder.Messages().empty());
}

TEST(SendRecorder, SendersOnTwoThreadsLoseNothingAndEachKeepsItsOrder) {
    SendRecorder recorder;  // the steady clock
    recorder.BeginSession();
    constexpr std::uint32_t kEach = 20000;
    auto send = [&](std::uint32_t tag) {
        // The tag goes in bits 20 and up, the counter in the low 20 bits; 20000 is below 2^20, so
        // the two never overlap.
        for (std::uint32_t i = 0; i < kEach; ++i) recorder.Record(tag << 20 | i);
    };
    std::thread a(send, 1u), b(send, 2u);
    a.join();
    b.join();
    const auto kept = recorder.Messages();
    ASSERT_EQ(kept.size(), 2 * kEach);
    // Indexed by tag, so slot 0 is never used; each slot holds the counter expected next from that
    // thread.
    std::uint32_t next[3] = {0, 0, 0};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) {
            ASSERT_LE(kept[i - 1].timeNs, kept[i].timeNs);
        }
        const std::uint32_t tag = kept[i].message >> 20;
        ASSERT_TRUE(tag == 1 || tag == 2);
        // A lost or reordered message from one thread would break its 0, 1, 2 ... run here.
        ASSERT_EQ(kept[i].message & 0xFFFFF, next[tag]++);
    }
}

TEST(SendRecorder, AFullRecordingKeepsItsBeginningAndCountsWhatItLost) {
    SendRecorder recorder;
    recorder.BeginSession();
    // Seven more than it holds: the first kCapacity are kept and the last 7 are counted as
    // dropped.
    for (std::size_t i = 0; i < SendRecorder::kCapacity + 7; ++i) recorder.Record(static_cast<std::uint32_t>(i));
    const auto kept = recorder.Messages();
    ASSERT_EQ(kept.size(), SendRecorder::kCapacity);
    EXPECT_EQ(kept.front().message, 0u);
    EXPECT_EQ(kept.back().message, SendRecorder::kCapacity - 1);
    EXPECT_EQ(recorder.Dropped(), 7u);

    // A new session clears both the messages and the dropped count.
    recorder.BeginSession();
    recorder.Record(42);
    EXPECT_EQ(recorder.Dropped(), 0u);
    ASSERT_EQ(recorder.Messages().size(), 1u);
}

}  // namespace
}  // namespace tap
