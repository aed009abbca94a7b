#pragma once
// The player's presses, from the engine to whoever follows their tempo: the slot each press
// sounded and when. One producer (the engine, on the MIDI thread) and one consumer (the
// accompaniment's timer thread, or the window's thread offline); fixed capacity, no lock; a
// full ring drops the press, which the tempo estimate takes as a missed tap.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace tap {

struct PlayerTap {
    std::int32_t slot = 0;
    std::int64_t ns = 0;
    // The bar the press took the player to when it did not follow the press before (a loop's
    // wrap); -1 when it did.
    std::int32_t jumpedTo = -1;
};

// The time a press is stamped with; must not block.
using TapClock = std::int64_t (*)(void* context) noexcept;

inline std::int64_t SteadyTapNs(void*) noexcept {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Where the hand the program plays stands, for the music view: its last press and release slot,
// written by the accompaniment's thread, read by the window's.
struct AccompaniedSlots {
    std::atomic<int> on{0};
    std::atomic<int> off{0};
};

class PlayerTaps {
public:
    static constexpr std::size_t kCapacity = 256;

    bool Push(PlayerTap tap) noexcept {  // thread: midi
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == kCapacity) return false;
        taps_[head % kCapacity] = tap;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    bool Pop(PlayerTap& tap) noexcept {  // the one consumer
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        tap = taps_[tail % kCapacity];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    // Window thread, neither side running: forgets what was left.
    void Clear() noexcept { tail_.store(head_.load()); }

    // The clock presses are stamped with; set before playing starts.
    TapClock clock = &SteadyTapNs;
    void* clockContext = nullptr;

private:
    std::array<PlayerTap, kCapacity> taps_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

}  // namespace tap
