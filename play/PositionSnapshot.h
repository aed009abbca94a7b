#pragma once
// Where the hands are and which notes sound, copied out of the engine for the window after
// every key. The window may not read the engine's own fields while it plays; this fixed-size
// copy is made of atomics under a sequence counter (odd while a copy is being written), so the
// engine never waits, allocates or locks, and the window retries the rare read that overlapped
// a write.
#include <array>
#include <atomic>
#include <cstdint>

namespace tap {

struct Positions {
    std::array<int, 2> on{};    // last note-on slot sounded, per hand
    std::array<int, 2> off{};   // last note-off slot released, per hand
    int playingBar = 0;         // bar the right hand entered last
    std::array<std::uint64_t, 2> held{};  // bit n of held[n / 64]: note n sounds now

    bool Held(int note) const {
        return note >= 0 && note < 128 && ((held[static_cast<std::size_t>(note / 64)] >> (note % 64)) & 1U) != 0;
    }
    friend bool operator==(const Positions&, const Positions&) = default;
};

class PositionSnapshot {
public:
    // One writer at a time: the engine while it is open, the window's thread while it is closed.
    void Publish(const Positions& now) noexcept {
        const std::uint32_t start = sequence_.load(std::memory_order_relaxed);
        sequence_.store(start + 1, std::memory_order_relaxed);
        // Release stores keep the odd count before every field, without a fence (which the
        // thread sanitizer cannot follow): a reader that sees a new field sees the odd count too.
        for (std::size_t h = 0; h < 2; ++h) {
            on_[h].store(now.on[h], std::memory_order_release);
            off_[h].store(now.off[h], std::memory_order_release);
            held_[h].store(now.held[h], std::memory_order_release);
        }
        playingBar_.store(now.playingBar, std::memory_order_release);
        sequence_.store(start + 2, std::memory_order_release);
    }

    // Any thread. The latest complete copy; its sequence number changes with every Publish.
    std::uint32_t Read(Positions& out) const noexcept {
        for (;;) {
            const std::uint32_t before = sequence_.load(std::memory_order_acquire);
            if ((before & 1U) == 0) {
                // Acquire loads keep the second look at the count after every field.
                for (std::size_t h = 0; h < 2; ++h) {
                    out.on[h] = on_[h].load(std::memory_order_acquire);
                    out.off[h] = off_[h].load(std::memory_order_acquire);
                    out.held[h] = held_[h].load(std::memory_order_acquire);
                }
                out.playingBar = playingBar_.load(std::memory_order_acquire);
                if (sequence_.load(std::memory_order_relaxed) == before) return before;
            }
        }
    }

private:
    std::atomic<std::uint32_t> sequence_{0};
    std::array<std::atomic<int>, 2> on_{};
    std::array<std::atomic<int>, 2> off_{};
    std::array<std::atomic<std::uint64_t>, 2> held_{};
    std::atomic<int> playingBar_{0};
};

}  // namespace tap
