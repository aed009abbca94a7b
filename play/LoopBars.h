#pragma once
// A passage played over and over: when a hand has sounded the last slot of the loop's last
// bar, its next key sounds the first slot of the loop's first bar. The range is one atomic
// word, so the engine never sees the first bar of one setting with the last bar of another.
#include <cstdint>

#include "score/ScoreModel.h"

namespace tap {

struct LoopRange {
    int first = 0;
    int last = 0;
    bool On() const { return first >= 0 && last > 0 && first <= last && last <= kMaxBar; }
};

constexpr std::uint32_t PackLoopBars(int first, int last) {
    return static_cast<std::uint32_t>(first & 0xFFFF) << 16 | static_cast<std::uint32_t>(last & 0xFFFF);
}
constexpr LoopRange UnpackLoopBars(std::uint32_t packed) {
    return {static_cast<int>(packed >> 16), static_cast<int>(packed & 0xFFFF)};
}

// The first slot of kind after the loop (past the piece: one after the hand's last slot).
// thread: any
inline int SlotAfterLoop(const ScoreModel& score, int hand, int kind, const LoopRange& loop) noexcept {
    if (loop.last >= score.LastBar) return score.SlotCount[static_cast<std::size_t>(hand & 1)] + 1;
    return score.BarFirstSlot(hand, kind, loop.last + 1);
}

}  // namespace tap
