#include "play/devices/ComputerKeyboard.h"

#include <string_view>
#include <thread>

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

int MidiKeyOfPcKey(char key) {
    for (const Row& row : kRows) {
        const auto at = row.keys.find(key);
        if (at != std::string_view::npos) return row.firstKey + static_cast<int>(at);
    }
    return -1;
}

// The open input: its own thread hands queued messages to the handler, in order, while started.
class ComputerKeyboardInput : public MidiInputPort {
public:
    ComputerKeyboardInput(ComputerKeyboard& keyboard, MidiInputHandler handler, void* context)
        : keyboard_(keyboard), handler_(handler), context_(context), thread_([this] { Run(); }) {}

    ~ComputerKeyboardInput() override {
        {
            std::lock_guard lock(keyboard_.mutex_);
            if (keyboard_.input_ == this) keyboard_.input_ = nullptr;
        }
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Start() override { SetStarted(true); }
    void Reset() override { SetStarted(false); }
    void Stop() override { SetStarted(false); }

    bool Started() const {
        std::lock_guard lock(mutex_);
        return started_;
    }

    void Enqueue(std::uint32_t message) {
        {
            std::lock_guard lock(mutex_);
            if (!started_) return;
            queue_.push_back(message);
            ++queued_;
        }
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        const std::size_t target = queued_;
        done_.wait(lock, [&] { return handled_ >= target || quit_; });
    }

private:
    void SetStarted(bool started) {
        std::lock_guard lock(mutex_);
        started_ = started;
        if (!started) {
            // What was queued but not yet handed over is dropped, as a driver that is reset
            // drops its pending input.
            handled_ += queue_.size();
            queue_.clear();
            done_.notify_all();
        }
    }

    void Run() {  // thread: midi
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || !queue_.empty(); });
            if (quit_) return;
            const std::uint32_t message = queue_.front();
            queue_.pop_front();
            lock.unlock();
            handler_(context_, message);
            lock.lock();
            ++handled_;
            done_.notify_all();
        }
    }

    ComputerKeyboard& keyboard_;
    MidiInputHandler handler_;
    void* context_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::uint32_t> queue_;
    std::size_t queued_ = 0;
    std::size_t handled_ = 0;
    bool started_ = false;
    bool quit_ = false;
    std::thread thread_;  // last: starts once every member above exists
};

ComputerKeyboard::ComputerKeyboard() = default;

ComputerKeyboard::~ComputerKeyboard() {
    // The device layer closes its ports before the backends go; an input still registered
    // here would outlive us, which the ownership in MidiDevices rules out.
    std::lock_guard lock(mutex_);
    input_ = nullptr;
}

std::unique_ptr<MidiInputPort> ComputerKeyboard::OpenInput(int index, MidiInputHandler handler, void* context) {
    if (index != 0 || handler == nullptr) return nullptr;
    auto input = std::make_unique<ComputerKeyboardInput>(*this, handler, context);
    std::lock_guard lock(mutex_);
    input_ = input.get();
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
    if (input_) input_->Enqueue(message);
}

bool ComputerKeyboard::KeyPressed(char key, bool autoRepeat) {
    const int midiKey = MidiKeyOfPcKey(key);
    if ((midiKey < 0 && key != ' ') || !Listening()) return false;
    if (autoRepeat) return true;
    if (key == ' ') {
        if (pedalHeld_) return true;
        pedalHeld_ = true;
        Send(PackShort(0xB0, kSustainController, 127));
        return true;
    }
    auto& held = held_[static_cast<std::size_t>(midiKey)];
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
    if (input_) input_->WaitIdle();
}

}  // namespace tap
