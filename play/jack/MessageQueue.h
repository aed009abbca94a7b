#pragma once
// A bounded queue of packed short messages that any number of threads may fill and one thread
// (the JACK process thread) empties, without locks and without allocating after construction.
// Each cell carries a sequence number that says whose turn it is, so a sender that was
// preempted between claiming a cell and filling it never lets the reader see a half-written
// message: the reader simply stops there and picks the message up in its next cycle.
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

    // thread: any. False when the queue is full; the message is then not queued.
    bool Push(std::uint32_t message) noexcept {
        std::size_t position = tail_.load(std::memory_order_relaxed);
        Cell* cell;
        for (;;) {
            cell = &cells_[position & (Capacity - 1)];
            const std::size_t sequence = cell->sequence.load(std::memory_order_acquire);
            const auto lag = static_cast<std::ptrdiff_t>(sequence - position);
            if (lag == 0) {
                if (tail_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) break;
            } else if (lag < 0) {
                return false;
            } else {
                position = tail_.load(std::memory_order_relaxed);
            }
        }
        cell->message = message;
        cell->sequence.store(position + 1, std::memory_order_release);
        return true;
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

private:
    struct Cell {
        std::atomic<std::size_t> sequence;
        std::uint32_t message;
    };
    std::array<Cell, Capacity> cells_;
    alignas(64) std::atomic<std::size_t> tail_{0};
    alignas(64) std::atomic<std::size_t> head_{0};
};

}  // namespace tap
