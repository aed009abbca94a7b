#pragma once
// The PC keyboard as a MIDI keyboard, for a player without one. Keys are named by the
// character they bear on a US layout without Shift ('z', '1', ',', ' '), which names a place
// on the keyboard whatever layout is in use; the window translates its key events to these.
//
//   upper rows, above the split note 64 (right hand):
//     1 2 3 4 5 6 7 8 9 0 - =     keys 77..88
//     q w e r t y u i o p [ ]     keys 65..76
//   lower rows, at or below it (left hand):
//     a s d f g h j k l ; '       keys 53..63
//     z x c v b n m , . /         keys 43..52
//   space bar: the sustain pedal (controller 64, 127 pressed / 0 released)
//
// Every key of the four rows plays: the pitch of a key does not matter to the engine, only
// its side of the split, so a player tapping anywhere in a row is never met by silence.
// A press is a note-on, its release the note-off; the keyboard's auto-repeat is ignored.
// Messages reach the handler on a thread of the input's own, as from a driver.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "play/devices/MidiDevices.h"

namespace tap {

inline constexpr const char* kComputerKeyboardName = "Computer keyboard";
inline constexpr std::uint8_t kComputerKeyboardVelocity = 100;  // keys have no touch

// The MIDI key of a PC key, or -1 when the key plays no note (the space bar included).
int MidiKeyOfPcKey(char key);

class ComputerKeyboardInput;

class ComputerKeyboard : public MidiBackend {
public:
    ComputerKeyboard();
    ~ComputerKeyboard() override;

    std::vector<std::string> InputNames() override { return {kComputerKeyboardName}; }
    std::vector<std::string> OutputNames() override { return {}; }
    InputOpening OpenInput(int index, MidiInputHandler handler, void* context) override;
    OutputOpening OpenOutput(int) override { return nullptr; }

    // Window thread. True while the input is open and started: key events then play, and the
    // window keeps them from its buttons (the space bar must not press a focused button).
    bool Listening() const;

    // Window thread. Return true when the key was taken (listening, and a key that plays or
    // the space bar); auto-repeated events are taken and dropped.
    bool KeyPressed(char key, bool autoRepeat);
    bool KeyReleased(char key, bool autoRepeat);
    // Releases every key still held (the window lost the focus, so no release would come).
    void ReleaseAll();

    // Returns once every message queued so far has reached the handler (tests).
    void WaitIdle();

private:
    friend class ComputerKeyboardInput;
    void Send(std::uint32_t message);

    mutable std::mutex mutex_;
    ComputerKeyboardInput* input_ = nullptr;  // the open input, under mutex_
    std::array<bool, 128> held_{};            // window thread: keys down since the start
    bool pedalHeld_ = false;
};

}  // namespace tap
