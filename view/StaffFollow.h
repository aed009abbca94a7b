#pragma once
// The staff view from one frame to the next, as the window and the tool keep it: the piece as
// written, the page shown and the moment. Brought up to date from the hands' positions after
// anything may have moved them (a tap, a jump, Stop, a loop's wrap), so the next frame shows
// where the hands are without waiting for a tap.
#include <array>

#include "view/StaffPage.h"
#include "view/StaffState.h"

namespace tap {

struct StaffView {
    StaffPiece piece;
    StaffPage page;
    StaffArea area;
    StaffMoment moment;
};

// The moment of the positions; the page laid out again when the area changed or NextPageStart
// turns it (a new piece's first page starts at its current bar). While the hands play inside a
// loop that one page holds whole, the page shows the whole loop and stays. True when the page
// changed.
bool FollowStaff(StaffView& view, const StaffArea& area, const Positions& at, std::array<double, 2> cursorMs = {-1, -1},
                 StaffLoop loop = {}, int programHand = -1);

// The moment the program's own playing has reached for the hands it plays, -1 for a hand it
// does not: the press time of the slot it sounded last (playing: at or after a press).
std::array<double, 2> CursorTimes(const SlotTimes& times, const Positions& at, std::array<bool, 2> programPlays);

// Where the hand the program plays stands just after the player's last tap, for a picture of
// a recorded tapping: it has sounded every chord up to the time of the player's last chord (it
// never runs ahead of the player) and released what ends by then. Before the player's first
// tap (the player's hand still where it started) it has sounded nothing since the start.
Positions AccompaniedAfterTaps(const SlotTimes& times, const Positions& start, Positions now, int programHand);

}  // namespace tap
