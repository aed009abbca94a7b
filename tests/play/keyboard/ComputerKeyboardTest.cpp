/*
 * Drives the computer-keyboard input through MidiDevices and checks what reaches the engine's
 * handler. The fixture adds a ComputerKeyboard backend and keeps a raw pointer to it, so tests can
 * press keys directly. Each test opens input 0 with a handler that records the messages under a
 * mutex. Messages() waits for the keyboard to go idle before reading, because the messages arrive
 * on the input's own thread. Keys return true when the keyboard takes them and false when the
 * window should handle them.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "play/devices/ComputerKeyboard.h"

namespace tap {
namespace {

// What reached the engine's side of the input: every message and the thread that brought it.
struct Received {
    std::mutex mutex;
    std::vector<std::uint32_t> messages;
    std::vector<std::thread::id> threads;

    // Runs on the keyboard's input thread while the test thread reads the same vectors, so both
    // sides take the mutex.
    static void Handler(void* context, std::uint32_t message) noexcept {
        auto& self = *static_cast<Received*>(context);
        std::lock_guard lock(self.mutex);
        self.messages.push_back(message);
        self.threads.push_back(std::this_thread::get_id());
    }
};

struct KeyboardOnDevices : ::testing::Test {
    MidiDevices midi;
    ComputerKeyboard* keyboard = nullptr;
    Received received;

    void SetUp() override {
        auto backend = std::make_unique<ComputerKeyboard>();
        // The pointer is taken before the move, since backend is empty afterwards and midi owns
        // the keyboard from then on.
        keyboard = backend.get();
        midi.AddBackend(std::move(backend));
        ASSERT_EQ(midi.InputNames(), std::vector<std::string>{"Computer keyboard"});
        EXPECT_TRUE(midi.OutputNames().empty());
    }

    void OpenAndStart() {
        midi.InOpen(0, &Received::Handler, &received);
        ASSERT_TRUE(midi.InputOpen());
        midi.InStart();
    }

    std::vector<std::uint32_t> Messages() {
        // Without waiting, the copy could miss messages the input thread has not yet delivered.
        keyboard->WaitIdle();
        std::lock_guard lock(received.mutex);
        return received.messages;
    }
};

TEST_F(KeyboardOnDevices, PressAndReleaseReachTheHandlerOnTheInputsOwnThread) {
    OpenAndStart();
    EXPECT_TRUE(keyboard->KeyPressed('z', false));
    EXPECT_TRUE(keyboard->KeyPressed('q', false));
    EXPECT_TRUE(keyboard->KeyReleased('z', false));
    EXPECT_TRUE(keyboard->KeyReleased('q', false));
    // Packed low byte first: 0x642B90 is status 0x90, key 0x2B (43) and velocity 0x64 (100);
    // releases go out as 0x80 with velocity 0.
    EXPECT_EQ(Messages(), (std::vector<std::uint32_t>{0x642B90, PackShort(0x90, 65, 100), 0x002B80, 0x004180}));
    std::lock_guard lock(received.mutex);
    // Every handler call ran on a thread other than the one that pressed the keys.
    for (auto id : received.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(KeyboardOnDevices, AutoRepeatedEventsAreTakenButSendNothing) {
    OpenAndStart();
    keyboard->KeyPressed('a', false);
    // The keyboard repeats a held key as release/press pairs marked as repeats.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(keyboard->KeyReleased('a', true));
        EXPECT_TRUE(keyboard->KeyPressed('a', true));
    }
    keyboard->KeyReleased('a', false);
    // Only the first real press and the final real release go out; the three repeat pairs add
    // nothing.
    EXPECT_EQ(Messages(), (std::vector<std::uint32_t>{PackShort(0x90, 53, 100), PackShort(0x80, 53, 0)}));
}

TEST_F(KeyboardOnDevices, SpaceBarIsTheSustainPedal) {
    OpenAndStart();
    keyboard->KeyPressed(' ', false);
    // A repeated press of the space bar does not send the pedal down a second time.
    keyboard->KeyPressed(' ', true);
    keyboard->KeyPressed('m', false);
    keyboard->KeyReleased('m', false);
    keyboard->KeyReleased(' ', false);
    EXPECT_EQ(Messages(), (std::vector<std::uint32_t>{0x7F40B0, PackShort(0x90, 49, 100), PackShort(0x80, 49, 0),
                                                      0x0040B0}));
}

TEST_F(KeyboardOnDevices, KeysPlayNothingUntilTheInputIsStarted) {
    midi.InOpen(0, &Received::Handler, &received);
    EXPECT_FALSE(keyboard->Listening());
    EXPECT_FALSE(keyboard->KeyPressed('x', false));  // the window lets the key do its usual work
    midi.InStart();
    EXPECT_TRUE(keyboard->Listening());
    // The release of a key pressed before the start has no press to end.
    EXPECT_TRUE(keyboard->KeyReleased('x', false));
    EXPECT_TRUE(keyboard->KeyPressed('c', false));
    keyboard->WaitIdle();
    midi.CloseDevices();
    EXPECT_FALSE(keyboard->Listening());
    // After CloseDevices the keyboard stops listening and leaves keys to the window again.
    EXPECT_FALSE(keyboard->KeyReleased('c', false));
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.messages, (std::vector<std::uint32_t>{PackShort(0x90, 45, 100)}));
}

TEST_F(KeyboardOnDevices, KeysWithoutANoteAreLeftToTheWindow) {
    OpenAndStart();
    for (char key : {'\t', '\r', '\\', '`', 'Z', '\0'}) {
        EXPECT_FALSE(keyboard->KeyPressed(key, false)) << int(key);
        EXPECT_FALSE(keyboard->KeyReleased(key, false)) << int(key);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(KeyboardOnDevices, ReleaseAllEndsEveryHeldKeyAndThePedal) {
    OpenAndStart();
    keyboard->KeyPressed('1', false);
    keyboard->KeyPressed('/', false);
    keyboard->KeyPressed(' ', false);
    // Held notes are released in the reverse order they were pressed, 52 before 77, and the pedal
    // goes up last.
    keyboard->ReleaseAll();
    keyboard->KeyReleased('1', false);  // its release already went out
    EXPECT_EQ(Messages(), (std::vector<std::uint32_t>{PackShort(0x90, 77, 100), PackShort(0x90, 52, 100), 0x7F40B0,
                                                      PackShort(0x80, 52, 0), PackShort(0x80, 77, 0), 0x0040B0}));
}

TEST(ComputerKeyboardKeys, LowerRowsPlayTheLeftHandAndUpperRowsTheRightAtTheStartSplit) {
    constexpr double kStartSplitNote = 64;
    std::vector<bool> used(128, false);
    for (std::string_view row : {"zxcvbnm,./", "asdfghjkl;'"}) {
        for (char key : row) {
            const int midiKey = MidiKeyOfPcKey(key);
            EXPECT_GE(midiKey, 0) << key;
            EXPECT_LE(midiKey, kStartSplitNote) << key;
            // used spans all four rows, so no two keys anywhere share a MIDI note.
            EXPECT_FALSE(used[static_cast<std::size_t>(midiKey)]) << key;
            used[static_cast<std::size_t>(midiKey)] = true;
        }
    }
    for (std::string_view row : {"qwertyuiop[]", "1234567890-="}) {
        for (char key : row) {
            const int midiKey = MidiKeyOfPcKey(key);
            EXPECT_GT(midiKey, kStartSplitNote) << key;
            EXPECT_LE(midiKey, 127) << key;
            EXPECT_FALSE(used[static_cast<std::size_t>(midiKey)]) << key;
            used[static_cast<std::size_t>(midiKey)] = true;
        }
    }
    // The space bar has no note because it serves as the sustain pedal.
    EXPECT_EQ(MidiKeyOfPcKey(' '), -1);
}

}  // namespace
}  // namespace tap
