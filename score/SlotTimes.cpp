/*
 * Looks up SlotTimes. Slot times clamp to the stored ends, a bar start is given only when stored,
 * and Covers tests that each hand's press table reaches its SlotCount.
 */
#include "score/SlotTimes.h"

namespace tap {
namespace {

// For the table {0, 500, 1000}, slot -2 gives 0 and slot 7 gives 1000; an empty table gives 0.
double At(const std::vector<double>& table, int slot) {
    if (table.empty()) return 0;
    if (slot < 0) return table.front();
    return static_cast<std::size_t>(slot) < table.size() ? table[static_cast<std::size_t>(slot)] : table.back();
}

}  // namespace

// hand & 1 maps any hand number onto one of the two tables.
double SlotTimes::On(int hand, int slot) const { return At(on[static_cast<std::size_t>(hand & 1)], slot); }
double SlotTimes::Off(int hand, int slot) const { return At(off[static_cast<std::size_t>(hand & 1)], slot); }

std::optional<double> SlotTimes::BarStart(int bar) const {
    if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) return std::nullopt;
    return bars[static_cast<std::size_t>(bar)];
}

// Needs SlotCount + 1 entries per hand, for slots 0..SlotCount, so SlotCount 4 needs 5 entries.
// Release tables are not checked.
bool SlotTimes::Covers(const ScoreModel& score) const {
    for (int hand = 0; hand < 2; ++hand)
        if (static_cast<int>(on[static_cast<std::size_t>(hand)].size()) <= score.SlotCount[static_cast<std::size_t>(hand)])
            return false;
    return true;
}

}  // namespace tap
