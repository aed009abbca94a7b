#pragma once
// Keeps every message sent to the output during one session of playing, with the time it was
// sent, so that a performance can be saved afterwards. Recording happens on the sending thread
// (the MIDI driver's thread while playing, the window's thread for Local Control and Stop)
// without locks and without allocating: the buffer is allocated when the first session begins.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tap {

struct RecordedMessage {
    std::int64_t timeNs;  // on the recorder's clock (the steady clock unless SetClock chose another)
    std::uint32_t message;
};

// Returns the time in nanoseconds; must not block.
using RecorderClock = std::int64_t (*)(void* context) noexcept;

class SendRecorder {
public:
    // Messages one session keeps (about 8 MB); a performance of an hour at a brisk pace with
    // pedalling stays well below. Further messages are counted in Dropped().
    static constexpr std::size_t kCapacity = std::size_t{1} << 19;

    SendRecorder();
    ~SendRecorder();
    SendRecorder(const SendRecorder&) = delete;
    SendRecorder& operator=(const SendRecorder&) = delete;

    // Window thread, while no other thread sends: forgets the last session and starts keeping
    // messages.
    void BeginSession();
    // Window thread: messages sent from now on are not kept; the session stays available.
    void EndSession();
    bool Recording() const { return recording_.load(std::memory_order_acquire); }

    // thread: any. Keeps the message with the current time while a session runs.
    void Record(std::uint32_t message) noexcept;

    // Window thread: the messages of the last (or the running) session, in the order they were
    // sent.
    std::vector<RecordedMessage> Messages() const;
    std::uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }

    // Window thread, while no session runs. nullptr = the steady clock. The command-line tool
    // replays recorded taps with their own times through this.
    void SetClock(RecorderClock clock, void* context);

private:
    struct Slot {  // 16 bytes
        std::int64_t timeNs = 0;
        std::uint32_t message = 0;
        std::atomic<bool> ready{false};
    };
    std::unique_ptr<Slot[]> slots_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> recording_{false};
    std::atomic<std::uint64_t> dropped_{0};
    RecorderClock clock_ = nullptr;
    void* clockContext_ = nullptr;
};

}  // namespace tap
