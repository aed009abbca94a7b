#pragma once
// The road of short messages from the threads that play (the MIDI driver's, and the window's
// when playing starts or stops) to the synthesizer's audio thread, which applies them at the
// start of each block it renders. Bounded, allocated once, and free of locks on both sides, so
// that the MIDI thread never waits for the audio thread nor the other way round: with it the
// synthesizer runs with its own thread-safe API (a mutex inside the library) switched off.
//
// A bounded queue of many producers and one consumer, each cell with a sequence number that
// says whose turn it is (the classic array-based scheme); a full queue drops the message and
// counts it, as a MIDI cable that is too busy drops bytes.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tap::synth {

template <std::size_t Capacity>
class MessageQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "a power of two");

public:
    MessageQueue() {
        for (std::size_t i = 0; i < Capacity; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
    }
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Any thread. False (and counted) when the queue is full.
    bool Push(std::uint32_t message) noexcept {
        std::size_t at = tail_.load(std::memory_order_relaxed);
        for (;;) {
            Cell& cell = cells_[at & (Capacity - 1)];
            const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
            const auto lead = static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(at);
            if (lead == 0) {
                if (tail_.compare_exchange_weak(at, at + 1, std::memory_order_relaxed)) {
                    cell.message = message;
                    cell.sequence.store(at + 1, std::memory_order_release);
                    return true;
                }
            } else if (lead < 0) {
                dropped_.fetch_add(1, std::memory_order_relaxed);
                return false;
            } else {
                at = tail_.load(std::memory_order_relaxed);
            }
        }
    }

    // The one consumer (the audio thread). False when nothing is waiting.
    bool Pop(std::uint32_t& message) noexcept {
        Cell& cell = cells_[head_ & (Capacity - 1)];
        const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
        if (sequence != head_ + 1) return false;
        message = cell.message;
        cell.sequence.store(head_ + Capacity, std::memory_order_release);
        ++head_;
        return true;
    }

    std::uint64_t Dropped() const noexcept { return dropped_.load(std::memory_order_relaxed); }

private:
    struct alignas(64) Cell {
        std::atomic<std::size_t> sequence{0};
        std::uint32_t message = 0;
    };
    std::array<Cell, Capacity> cells_;
    alignas(64) std::atomic<std::size_t> tail_{0};
    alignas(64) std::size_t head_ = 0;  // the consumer's own
    std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace tap::synth
