#pragma once
// The road of packed short messages from the threads that play (the MIDI driver's, the timer
// threads', and the window's when playing starts or stops) to the one thread that hands them
// on: the JACK process callback, or the built-in synthesizer's audio thread at the start of
// each block. Bounded, allocated once, and free of locks on both sides, so that no sender ever
// waits for the reader nor the other way round.
//
// Many producers and one consumer, each cell with a sequence number that says whose turn it is
// (the classic array-based scheme): a sender preempted between claiming a cell and filling it
// never lets the reader see a half-written message; the reader stops there and picks the message
// up in its next cycle. A full queue drops the message and counts it, as a MIDI cable that is
// too busy drops bytes.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tap {

template <std::size_t Capacity>
class MessageQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    MessageQueue() {
        for (std::size_t i = 0; i < Capacity; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
    }
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // thread: any. False (and counted) when the queue is full; the message is then not queued.
    bool Push(std::uint32_t message) noexcept {
        std::size_t position = tail_.load(std::memory_order_relaxed);
        for (;;) {
            Cell& cell = cells_[position & (Capacity - 1)];
            const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
            const auto lead = static_cast<std::ptrdiff_t>(sequence - position);
            if (lead == 0) {
                if (tail_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                    cell.message = message;
                    cell.sequence.store(position + 1, std::memory_order_release);
                    return true;
                }
            } else if (lead < 0) {
                dropped_.fetch_add(1, std::memory_order_relaxed);
                return false;
            } else {
                position = tail_.load(std::memory_order_relaxed);
            }
        }
    }

    // thread: the single reader. False when no complete message is waiting.
    bool Pop(std::uint32_t& message) noexcept {
        const std::size_t position = head_.load(std::memory_order_relaxed);
        Cell& cell = cells_[position & (Capacity - 1)];
        if (cell.sequence.load(std::memory_order_acquire) != position + 1) return false;
        message = cell.message;
        cell.sequence.store(position + Capacity, std::memory_order_release);
        head_.store(position + 1, std::memory_order_release);
        return true;
    }

    // thread: any. Messages claimed by senders and not yet taken by the reader.
    std::size_t Pending() const noexcept {
        return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire);
    }

    // thread: any. Messages refused because the queue was full.
    std::uint64_t Dropped() const noexcept { return dropped_.load(std::memory_order_relaxed); }

private:
    struct Cell {
        std::atomic<std::size_t> sequence;
        std::uint32_t message;
    };
    std::array<Cell, Capacity> cells_;
    alignas(64) std::atomic<std::size_t> tail_{0};
    alignas(64) std::atomic<std::size_t> head_{0};
    std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace tap
