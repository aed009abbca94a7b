#pragma once
// Where the staff view draws, in pixels: the grand-staff systems that fit the area, starting at a
// given bar, each justified to the width; the x of every bar line, column and moment, the y of
// every staff step. Laid out when the page turns or the window's size changes; a frame only
// reads it. The page turns by whole systems: see NextPageStart.
#include <vector>

#include "view/StaffPiece.h"

namespace tap {

struct StaffArea {
    double left = 0, top = 0, width = 0, height = 0;
};

struct StaffSystem {
    int firstBar = 0, lastBar = 0;  // indices into StaffPiece::bars, inclusive
    double top = 0;                  // y of the treble staff's top line
    double left = 0, right = 0;      // its start line and its end
    double notesLeft = 0;            // after the clefs and key signature
    double scale = 0;                // pixels per staff space along the staff (justified)
    Key key;                         // the key signature at its start
    int fromFifths = 0;              // the key before it when its first bar changes the key
    CancelledSigns cancelled;        // the signs of that key its header cancels with naturals
    std::vector<double> barX;        // x of each bar's line, then of the system's end
};

struct StaffPage {
    double space = 8;                // pixels between two staff lines
    int startBar = 0;                // index of the page's first bar
    std::vector<StaffSystem> systems;

    bool Shows(int barIndex) const;
    int FirstBar() const { return systems.empty() ? 0 : systems.front().firstBar; }
    int LastBar() const { return systems.empty() ? -1 : systems.back().lastBar; }
    const StaffSystem* SystemOf(int barIndex) const;

    double BassTop(const StaffSystem& system) const { return system.top + kStaffGapSpaces * space; }
    // y of a staff step on a staff: middle C on the first ledger line below the treble staff
    // and above the bass staff.
    double YOfStep(const StaffSystem& system, StaffKind staff, int step) const;
    double XOfColumn(const StaffPiece& piece, const StaffSystem& system, int barIndex, int column) const;
    double XOfHead(const StaffPiece& piece, const StaffSystem& system, const StaffChord& chord, const StaffHead& head) const;
    // Centres of the system's clefs, of its key signature's signs (sign 0 first, after the naturals
    // that cancel the key before when the system's first bar changes it), and of the key
    // and time signatures written where a bar changes them (after its line).
    double ClefX(const StaffSystem& system) const;
    double KeySignX(const StaffSystem& system, int sign) const;
    double NaturalX(const StaffSystem& system, int natural) const;  // the header's cancelling naturals
    double BarKeySignX(const StaffPiece& piece, const StaffSystem& system, int barIndex, int sign) const;
    // Centre of the i-th natural that cancels a sign of the key before the bar's change.
    double BarNaturalX(const StaffSystem& system, int barIndex, int natural) const;
    double BarTimeX(const StaffPiece& piece, const StaffSystem& system, int barIndex) const;
    // The baseline of a bar's number, which stands after the bar's line up to numberRight (pixels):
    // kBarNumberSpaces above the treble staff, raised clear of the heads above the staff beneath it
    // and of the length bars of earlier notes held across the bar line, but never out of the
    // system's room above the staff.
    double BarNumberBaseline(const StaffPiece& piece, const StaffSystem& system, int barIndex, double numberRight) const;
    // x of a moment of the piece on the page, -1 when it lies outside the page.
    double XOfMs(const StaffPiece& piece, double ms, const StaffSystem** system = nullptr) const;

    static constexpr double kStaffGapSpaces = 12;  // treble top line to bass top line
    static constexpr double kSystemSpaces = 26;    // a system's height with room for ledger lines
    static constexpr double kHeadWidthSpaces = 1.3;
    static constexpr double kBarNumberSpaces = 2.4;  // a bar number's baseline above the treble staff
};

// The width, in staff spaces, of a system's clefs, naturals and key signature.
double SystemHeaderSpaces(const Key& key, int naturals = 0);

// The systems that fit the area, from startBar on; always at least one system with one bar, which
// is squeezed when the area is narrower than the bar.
StaffPage LayOutStaffPage(const StaffPiece& piece, const StaffArea& area, int startBar);

// The bar the page should start at for the hands' current bar (the earliest bar a hand plays
// next): the page stays while that bar and two bars after it are on it; it turns so the current
// bar's system comes first when the bars after it run out (or to the bar itself when a single
// system fits), and it goes back only when the current bar lies before it (a jump or loop wrap).
int NextPageStart(const StaffPiece& piece, const StaffPage& page, int currentBar);

}  // namespace tap
