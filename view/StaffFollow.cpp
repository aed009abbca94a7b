#include "view/StaffFollow.h"

namespace tap {
namespace {

// While the hands play inside a loop that one page holds whole, the page shows the whole loop,
// so it stays from one pass to the next instead of turning to bars the loop never reaches. -1
// when the loop is off, the hands are outside it or it does not fit; else the page's first bar.
int LoopPageStart(const StaffView& view, const StaffArea& area, StaffLoop loop) {
    if (loop.last <= 0 || loop.first > loop.last || view.page.systems.empty()) return -1;
    const int first = view.piece.BarIndex(loop.first);
    const int last = view.piece.BarIndex(loop.last);
    const int current = view.moment.currentBar;
    if (current < first || current > last) return -1;
    if (view.page.Shows(first) && view.page.Shows(last)) return view.page.startBar;
    return LayOutStaffPage(view.piece, area, first).Shows(last) ? first : -1;
}

}  // namespace

bool FollowStaff(StaffView& view, const StaffArea& area, const Positions& at, std::array<double, 2> cursorMs,
                 StaffLoop loop, int programHand) {
    view.moment = MomentOf(view.piece, at, cursorMs, loop, programHand);
    const bool areaChanged = area.left != view.area.left || area.top != view.area.top ||
                             area.width != view.area.width || area.height != view.area.height;
    if (view.piece.Empty()) {
        const bool had = !view.page.systems.empty();
        view.area = area;
        view.page = StaffPage{};
        return had;
    }
    if (view.page.systems.empty() || areaChanged) {
        // A new size keeps the page's first bar while the current bar stays on it.
        const int start = view.page.systems.empty() ? view.moment.currentBar : view.page.startBar;
        view.area = area;
        view.page = LayOutStaffPage(view.piece, area, start);
    }
    const int looped = LoopPageStart(view, area, loop);
    const int start = looped >= 0 ? looped : NextPageStart(view.piece, view.page, view.moment.currentBar);
    if (start == view.page.startBar && !areaChanged) return false;
    if (start != view.page.startBar) view.page = LayOutStaffPage(view.piece, area, start);
    return true;
}

std::array<double, 2> CursorTimes(const SlotTimes& times, const Positions& at, std::array<bool, 2> programPlays) {
    std::array<double, 2> cursor{-1, -1};
    for (int hand = 0; hand < 2; ++hand) {
        const auto h = static_cast<std::size_t>(hand);
        const int slot = at.on[h];
        if (programPlays[h] && slot >= 1 && static_cast<std::size_t>(slot) < times.on[h].size())
            cursor[h] = times.On(hand, slot);
    }
    return cursor;
}

Positions AccompaniedAfterTaps(const SlotTimes& times, const Positions& start, Positions now, int programHand) {
    if (programHand != kRightHand && programHand != kLeftHand) return now;
    const auto program = static_cast<std::size_t>(programHand);
    const auto player = static_cast<std::size_t>(1 - programHand);
    now.on[program] = start.on[program];
    now.off[program] = start.off[program];
    if (now.on[player] == start.on[player] || now.on[player] < 1) return now;
    const double reached = times.On(static_cast<int>(player), now.on[player]);
    const int pressSlots = static_cast<int>(times.on[program].size()) - 1;
    const int releaseSlots = static_cast<int>(times.off[program].size()) - 1;
    for (int slot = start.on[program] + 1; slot <= pressSlots && times.On(programHand, slot) <= reached; ++slot)
        now.on[program] = slot;
    for (int slot = start.off[program] + 1; slot <= releaseSlots && times.Off(programHand, slot) <= reached; ++slot)
        now.off[program] = slot;
    return now;
}

}  // namespace tap
