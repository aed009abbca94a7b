#pragma once
// What each note head shows at a moment of playing, from the hands' positions: the chord a
// hand strikes next, the notes already played, those sounding now and those still ahead; the
// bar the page must show; where the cursor lines of a passage the program plays stand.
#include <array>
#include <cstdint>

#include "play/PositionSnapshot.h"
#include "view/StaffPiece.h"

namespace tap {

enum class HeadState : std::uint8_t { Ahead, Next, Played, Sounding };

const char* HeadStateName(HeadState state);  // "ahead", "next", "played", "sounding"

struct StaffMoment {
    Positions at;
    std::array<int, 2> nextChord{-1, -1};  // index into StaffPiece::chords, -1 when the hand is done
    int currentBar = 0;                    // the earliest bar a hand plays next (index)
    std::array<double, 2> cursorMs{-1, -1};  // per hand, the moment a passage the program plays has reached
    int programHand = -1;  // the hand the program plays beside the player (accompaniment), -1 none
};

// The bars played over and over, last 0 when none.
struct StaffLoop {
    int first = 0;
    int last = 0;
};

// cursorMs: per hand, the piece time "Listen from here" or the accompaniment has reached, -1 for
// none. A hand that has struck its last chord of the loop strikes the loop's first chord next.
// programHand: the hand the program plays beside the player, -1 for none.
StaffMoment MomentOf(const StaffPiece& piece, const Positions& at, std::array<double, 2> cursorMs = {-1, -1},
                     StaffLoop loop = {}, int programHand = -1);

// The program's hand has no next chord for the player: its heads are sounding from the chord it
// sounds until that chord's release, then played; the player's keys play no part in it.
HeadState StateOfHead(const StaffHead& head, const StaffPiece& piece, const StaffMoment& moment);

}  // namespace tap
