/*
 * Makes the PC keyboard a MIDI input. Key events from the window become note-ons, note-offs and
 * sustain messages, which Send hands to the one open ComputerKeyboardInput for delivery on its own
 * thread. mutex_ guards the pointer to that input, which is registered by OpenInput and cleared by
 * the input's destructor. held_ and pedalHeld_ suppress duplicate presses and releases, and let
 * ReleaseAll end whatever is still down.
 */
#include "play/devices/ComputerKeyboard.h"

#include <string_view>

#include "play/devices/InputDelivery.h"

namespace tap {

namespace {

struct Row {
    std::string_view keys;
    int firstKey;
};

// Lowest row first; see the header for the picture.
constexpr Row kRows[] = {
    {"zxcvbnm,./", 43},
    {"asdfghjkl;'", 53},
    {"qwertyuiop[]", 65},
    {"1234567890-=", 77},
};

constexpr std::uint8_t kSustainController = 64;

}  // namespace

// The key's place in its row is added to the row's first key: 'x' gives 43 + 1 = 44, '1' gives 77.
int MidiKeyOfPcKey(char key) {
    for (const Row& row : kRows) {
        const auto at = row.keys.find(key);
        if (at != std::string_view::npos) return row.firstKey + static_cast<int>(at);
    }
    return -1;
}

// The open input: its driver thread hands the keys' messages to the handler while started.
class ComputerKeyboardInput : public MidiInputPort {
public:
    ComputerKeyboardInput(ComputerKeyboard& keyboard, MidiInputHandler handler, void* context)
        : keyboard_(keyboard), delivery_(handler, context) {}

    ~ComputerKeyboardInput() override {
        std::lock_guard lock(keyboard_.mutex_);
        // Clears the pointer only when this input is still the registered one, so Send cannot
        // reach a destroyed input.
        if (keyboard_.input_ == this) keyboard_.input_ = nullptr;
    }

    void Start() override { delivery_.SetStarted(true); }
    void Reset() override { delivery_.SetStarted(false); }
    void Stop() override { delivery_.SetStarted(false); }

    bool Started() const { return delivery_.Started(); }
    void Enqueue(std::uint32_t message) { delivery_.Post({message}); }
    void WaitIdle() { delivery_.WaitIdle(); }

private:
    ComputerKeyboard& keyboard_;
    InputDelivery delivery_;
};

ComputerKeyboard::ComputerKeyboard() = default;

ComputerKeyboard::~ComputerKeyboard() {
    // The device layer closes its ports before the backends go; an input still registered
    // here would outlive us, which the ownership in MidiDevices rules out.
    std::lock_guard lock(mutex_);
    input_ = nullptr;
}

InputOpening ComputerKeyboard::OpenInput(int index, MidiInputHandler handler, void* context) {
    // One input only, and it needs a handler.
    if (index != 0 || handler == nullptr) return nullptr;
    auto input = std::make_unique<ComputerKeyboardInput>(*this, handler, context);
    std::lock_guard lock(mutex_);
    input_ = input.get();
    // Keys down before this opening are forgotten, so their releases send nothing.
    held_.fill(false);
    pedalHeld_ = false;
    return input;
}

bool ComputerKeyboard::Listening() const {
    std::lock_guard lock(mutex_);
    return input_ != nullptr && input_->Started();
}

void ComputerKeyboard::Send(std::uint32_t message) {
    std::lock_guard lock(mutex_);
    // The lock is held while queuing, so the input cannot be destroyed in between.
    if (input_) input_->Enqueue(message);
}

bool ComputerKeyboard::KeyPressed(char key, bool autoRepeat) {
    const int midiKey = MidiKeyOfPcKey(key);
    // Keys that play nothing, or any key while not listening, are left to the window.
    if ((midiKey < 0 && key != ' ') || !Listening()) return false;
    if (autoRepeat) return true;
    if (key == ' ') {
        if (pedalHeld_) return true;
        pedalHeld_ = true;
        Send(PackShort(0xB0, kSustainController, 127));
        return true;
    }
    auto& held = held_[static_cast<std::size_t>(midiKey)];
    // Stops a second note-on for a key already sounding.
    if (held) return true;  // a second press without its release in between
    held = true;
    Send(PackShort(0x90, static_cast<std::uint8_t>(midiKey), kComputerKeyboardVelocity));
    return true;
}

bool ComputerKeyboard::KeyReleased(char key, bool autoRepeat) {
    const int midiKey = MidiKeyOfPcKey(key);
    if ((midiKey < 0 && key != ' ') || !Listening()) return false;
    if (autoRepeat) return true;
    if (key == ' ') {
        if (!pedalHeld_) return true;
        pedalHeld_ = false;
        Send(PackShort(0xB0, kSustainController, 0));
        return true;
    }
    // A release whose press came before the start (or was dropped) has nothing to end.
    auto& held = held_[static_cast<std::size_t>(midiKey)];
    if (!held) return true;
    held = false;
    Send(PackShort(0x80, static_cast<std::uint8_t>(midiKey), 0));
    return true;
}

void ComputerKeyboard::ReleaseAll() {
    // Not listening: nothing could be delivered, so only the state is cleared.
    if (!Listening()) {
        held_.fill(false);
        pedalHeld_ = false;
        return;
    }
    for (std::size_t key = 0; key < held_.size(); ++key) {
        if (!held_[key]) continue;
        held_[key] = false;
        Send(PackShort(0x80, static_cast<std::uint8_t>(key), 0));
    }
    if (pedalHeld_) {
        pedalHeld_ = false;
        Send(PackShort(0xB0, kSustainController, 0));
    }
}

void ComputerKeyboard::WaitIdle() {
    std::lock_guard lock(mutex_);
    // Waits while holding mutex_, so no input can be opened or destroyed meanwhile.
    if (input_) input_->WaitIdle();
}

}  // namespace tap
