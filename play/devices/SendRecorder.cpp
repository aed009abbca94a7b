#include "play/devices/SendRecorder.h"

#include <algorithm>
#include <chrono>

namespace tap {

SendRecorder::SendRecorder() = default;
SendRecorder::~SendRecorder() = default;

void SendRecorder::BeginSession() {
    recording_.store(false, std::memory_order_release);
    // Every slot is written here, so the sending threads never wait for the memory's first touch.
    if (!slots_) slots_ = std::make_unique<Slot[]>(kCapacity);
    const std::size_t used = std::min(next_.load(std::memory_order_acquire), kCapacity);
    for (std::size_t i = 0; i < used; ++i) slots_[i].ready.store(false, std::memory_order_relaxed);
    next_.store(0, std::memory_order_relaxed);
    dropped_.store(0, std::memory_order_relaxed);
    recording_.store(true, std::memory_order_release);
}

void SendRecorder::EndSession() { recording_.store(false, std::memory_order_release); }

void SendRecorder::Record(std::uint32_t message) noexcept {  // thread: any
    if (!recording_.load(std::memory_order_acquire)) return;
    const std::int64_t now =
        clock_ ? clock_(clockContext_)
               : std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    const std::size_t index = next_.fetch_add(1, std::memory_order_relaxed);
    if (index >= kCapacity) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    Slot& slot = slots_[index];
    slot.timeNs = now;
    slot.message = message;
    slot.ready.store(true, std::memory_order_release);
}

std::vector<RecordedMessage> SendRecorder::Messages() const {
    std::vector<RecordedMessage> messages;
    if (!slots_) return messages;
    const std::size_t used = std::min(next_.load(std::memory_order_acquire), kCapacity);
    messages.reserve(used);
    // A slot claimed by a sender that has not finished writing it yet (only while playing) is
    // left out rather than read half-written.
    for (std::size_t i = 0; i < used; ++i)
        if (slots_[i].ready.load(std::memory_order_acquire)) messages.push_back({slots_[i].timeNs, slots_[i].message});
    // Two threads may claim slots out of time order; keep the sending order where times tie.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const RecordedMessage& a, const RecordedMessage& b) { return a.timeNs < b.timeNs; });
    return messages;
}

void SendRecorder::SetClock(RecorderClock clock, void* context) {
    clock_ = clock;
    clockContext_ = context;
}

}  // namespace tap
