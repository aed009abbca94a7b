// The system MIDI backends on whatever machine runs the tests: without a sequencer or a JACK
// server they must give empty lists quietly; with a loop-back port they must carry messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "play/devices/RtMidiBackend.h"

namespace tap {
namespace {

// Pairs a system backend with the prefix, name plus ": ", that every input name it lists must
// start with.
struct Backend {
    const char* name;
    RtMidiSystem system;
};
constexpr Backend kBackends[] = {{"ALSA", RtMidiSystem::AlsaSequencer}, {"JACK", RtMidiSystem::Jack}};

// Input callback that drops every message. The opens below need a function to pass even where they
// are expected to be refused.
void IgnoreInput(void*, std::uint32_t) noexcept {}

TEST(RtMidiBackend, ListsAndRefusedOpensNeitherThrowNorPrint) {
    for (const Backend& b : kBackends) {
        SCOPED_TRACE(b.name);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        // Both captures are already running here. Output from construction, listing, the refused
        // opens and the destruction at reset all counts against the test.
        auto backend = MakeRtMidiBackend(b.system);
        const auto inputs = backend->InputNames();
        const auto outputs = backend->OutputNames();
        // rfind with position 0 can only match at the very start, so it returns 0 exactly when the
        // name begins with the prefix.
        for (const auto& name : inputs) EXPECT_EQ(name.rfind(std::string(b.name) + ": ", 0), 0u) << name;
        // Index -1 and an index equal to the list's size lie just outside the range on either
        // side. Each refused open must give a null port, not throw.
        EXPECT_EQ(backend->OpenInput(-1, &IgnoreInput, nullptr).port, nullptr);
        EXPECT_EQ(backend->OpenInput(static_cast<int>(inputs.size()), &IgnoreInput, nullptr).port, nullptr);
        EXPECT_EQ(backend->OpenOutput(static_cast<int>(outputs.size())).port, nullptr);
        // The backend is destroyed before the captures are read, so anything its teardown prints
        // is caught too.
        backend.reset();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    // JACK clients read this variable and then do not start a server themselves. The test fails if
    // the run does not set it.
    const char* noStart = std::getenv("JACK_NO_START_SERVER");
    ASSERT_NE(noStart, nullptr);
}

TEST(RtMidiBackend, TheDeviceLayerRunsItsWholeSequenceOverTheSystemBackends) {
    MidiDevices devices;
    devices.AddBackend(MakeRtMidiBackend(RtMidiSystem::AlsaSequencer));
    devices.AddBackend(MakeRtMidiBackend(RtMidiSystem::Jack));
    const auto inputs = devices.InputNames();
    const auto outputs = devices.OutputNames();
    // The input list's size is one past its last line, so the open must fail with
    // kResultBadDevice. That code is expected both in the returned result and in MidiResult.
    const DeviceResult in = devices.InOpen(static_cast<int>(inputs.size()), &IgnoreInput, nullptr);
    EXPECT_EQ(in.code, kResultBadDevice);
    EXPECT_EQ(devices.MidiResult, kResultBadDevice);
    const DeviceResult out = devices.OutOpen(static_cast<int>(outputs.size()));
    EXPECT_EQ(out.code, kResultBadDevice);
    EXPECT_EQ(out.device, "") << "no line has that number";
    EXPECT_EQ(devices.MidiResult, kResultBadDevice);
    // No input was opened, so starting input must leave kResultNotOpen.
    devices.InStart();
    EXPECT_EQ(devices.MidiResult, kResultNotOpen);
    // Closing with nothing open must still leave both sides reported as closed.
    devices.CloseDevices();
    EXPECT_FALSE(devices.InputOpen());
    EXPECT_FALSE(devices.OutputOpen());
}

// Needs the kernel's loop-back port ("Midi Through"): what goes out comes back in.
// The ALSA sequencer's own loop-back port ("Midi Through"), opened as input and output, with
// every message that comes back recorded.
struct LoopBack {
    // Shared between the backend's input callback and the test thread. The mutex guards messages,
    // and the condition variable wakes WaitFor after each arrival.
    struct Received {
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<std::uint32_t> messages;
    } received;
    // Members are destroyed in reverse order of declaration. So output and input go before
    // backend, and received outlives both ports, keeping the callback's context valid while they
    // exist.
    std::unique_ptr<MidiBackend> backend = MakeRtMidiBackend(RtMidiSystem::AlsaSequencer);
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;

    bool Open() {
        // Returns the index of the first name containing "Midi Through", or -1 when no name does.
        auto find = [](const std::vector<std::string>& names) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i].find("Midi Through") != std::string::npos) return static_cast<int>(i);
            return -1;
        };
        const int in = find(backend->InputNames());
        const int out = find(backend->OutputNames());
        // If either side is missing, the caller skips the test rather than failing it.
        if (in < 0 || out < 0) return false;
        // A lambda without captures converts to the plain function pointer that OpenInput takes,
        // with the same signature as IgnoreInput.
        auto record = [](void* context, std::uint32_t message) noexcept {
            auto* r = static_cast<Received*>(context);
            std::lock_guard lock(r->mutex);
            r->messages.push_back(message);
            r->arrived.notify_all();
        };
        input = backend->OpenInput(in, record, &received).port;
        output = backend->OpenOutput(out).port;
        // Either open may be refused. The test then skips as if the port were missing.
        if (input == nullptr || output == nullptr) return false;
        input->Start();
        return true;
    }

    // Waits at most five seconds for count messages, then returns a copy of whatever has arrived.
    // A short delivery therefore fails the comparison instead of hanging.
    std::vector<std::uint32_t> WaitFor(std::size_t count) {
        std::unique_lock lock(received.mutex);
        // The predicate is checked again on every wakeup, so a spurious or early notify cannot end
        // the wait too soon.
        received.arrived.wait_for(lock, std::chrono::seconds(5), [&] { return received.messages.size() >= count; });
        return received.messages;
    }
};

TEST(RtMidiBackend, AMessageSentThroughTheLoopBackPortArrivesWhole) {
    LoopBack loop;
    if (!loop.Open()) GTEST_SKIP() << "no ALSA loop-back port on this machine";
    loop.output->SendShort(PackShort(0xB0, 64, 127));
    loop.output->SendShort(PackShort(0xC3, 7, 0));
    EXPECT_EQ(loop.WaitFor(2), (std::vector<std::uint32_t>{PackShort(0xB0, 64, 127), PackShort(0xC3, 7, 0)}));
}

// The engine and a timer thread (listening, accompanying) send to one port at once: every
// message must still arrive whole, none mixed with another.
TEST(RtMidiBackend, MessagesSentFromTwoThreadsAtOnceArriveWhole) {
    LoopBack loop;
    if (!loop.Open()) GTEST_SKIP() << "no ALSA loop-back port on this machine";
    constexpr int kEach = 300;
    auto send = [&](std::uint8_t status) {
        for (int i = 0; i < kEach; ++i)
            loop.output->SendShort(PackShort(status, static_cast<std::uint8_t>(i % 128), static_cast<std::uint8_t>(1 + i % 100)));
    };
    // The two threads use different status bytes, 0x90 and 0xB1, so each message shows which
    // thread sent it.
    std::thread engine(send, 0x90);
    std::thread timer(send, 0xB1);
    engine.join();
    timer.join();
    std::vector<std::uint32_t> sent;
    for (std::uint8_t status : {0x90, 0xB1})
        for (int i = 0; i < kEach; ++i)
            sent.push_back(PackShort(status, static_cast<std::uint8_t>(i % 128), static_cast<std::uint8_t>(1 + i % 100)));
    std::vector<std::uint32_t> got = loop.WaitFor(sent.size());
    // How the two threads' messages interleave is not fixed, so both lists are sorted. Equal
    // sorted lists mean nothing was lost, duplicated or corrupted by mixing.
    std::sort(sent.begin(), sent.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, sent);
}

}  // namespace
}  // namespace tap
