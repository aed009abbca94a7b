/*
 * Turns the laid-out page, the piece and the moment into the text lines the header lists. For each
 * system it writes the clefs, the header's naturals and key, then bar by bar the barline, any key
 * or time change and each head with its state. After all systems come the cursor of each hand that
 * has one on the page, then the program's hand. Every x comes from the StaffPage position methods,
 * so the text follows the layout, and a run of signs is placed at the mean of its first and last
 * sign's x.
 */
#include "view/StaffDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tap {
namespace {

// Rounds to the nearest pixel and prints it as a whole number; lround takes halves away from zero,
// so 123.5 gives "124".
std::string Column(double x) { return std::to_string(static_cast<long>(std::lround(x))); }

const char* StaffName(StaffKind staff) { return staff == StaffKind::Treble ? "treble" : "bass"; }

}  // namespace

std::vector<std::string> DescribeStaff(const StaffPiece& piece, const StaffPage& page, const StaffMoment& moment) {
    std::vector<std::string> lines;
    for (const StaffSystem& system : page.systems) {
        const double clefX = page.ClefX(system);
        // Both clefs share the one x that ClefX gives, the centre of the clef room at the system's
        // start.
        lines.push_back("clef treble G " + Column(clefX));
        lines.push_back("clef bass F " + Column(clefX));
        // The absolute value counts flats (negative fifths) as signs too.
        const int signs = std::abs(system.key.fifths);
        if (system.cancelled.count > 0)
            lines.push_back("naturals " + std::to_string(system.cancelled.count) + " " +
                            Column((page.NaturalX(system, 0) + page.NaturalX(system, system.cancelled.count - 1)) / 2));
        // With no signs (fifths 0), std::max keeps the last index at 0, so the key line still gets
        // the x where sign 0 would stand.
        lines.push_back("key " + std::to_string(system.key.fifths) + " " +
                        Column((page.KeySignX(system, 0) + page.KeySignX(system, std::max(0, signs - 1))) / 2));
        for (int b = system.firstBar; b <= system.lastBar; ++b) {
            const StaffBar& bar = piece.bars[static_cast<std::size_t>(b)];
            lines.push_back("barline " + std::to_string(bar.bar) + " " +
                            Column(system.barX[static_cast<std::size_t>(b - system.firstBar)]));
            // A change on a system's first bar is already drawn in its header, whose naturals come
            // from system.cancelled, so only changes inside a system are written here.
            if (bar.keyChange && b != system.firstBar) {
                const CancelledSigns cancelled = CancelledBy(bar.fromFifths, bar.key.fifths);
                if (cancelled.count > 0)
                    lines.push_back("naturals " + std::to_string(cancelled.count) + " " +
                                    Column((page.BarNaturalX(system, b, 0) + page.BarNaturalX(system, b, cancelled.count - 1)) / 2));
                const int changed = std::abs(bar.key.fifths);
                lines.push_back("key " + std::to_string(bar.key.fifths) + " " +
                                Column((page.BarKeySignX(piece, system, b, 0) +
                                        page.BarKeySignX(piece, system, b, std::max(0, changed - 1))) / 2));
            }
            if (bar.meterChange)
                lines.push_back("time " + std::to_string(bar.beats) + "/" + std::to_string(bar.beatType) + " " +
                                Column(page.BarTimeX(piece, system, b)));
            for (int c = bar.firstChord; c < bar.firstChord + bar.chordCount; ++c) {
                const StaffChord& chord = piece.chords[static_cast<std::size_t>(c)];
                for (int h = chord.firstHead; h < chord.firstHead + chord.headCount; ++h) {
                    const StaffHead& head = piece.heads[static_cast<std::size_t>(h)];
                    // The head line carries the bar's number, not its index, and its time rounded
                    // to whole milliseconds.
                    lines.push_back("head " + std::to_string(bar.bar) + " " + std::to_string(std::lround(head.ms)) + " " +
                                    PitchName(head.pitch) + " " + StaffName(head.staff) + " " +
                                    (head.hand == kRightHand ? "R " : "L ") +
                                    HeadStateName(StateOfHead(head, piece, moment)) + " " +
                                    Column(page.XOfHead(piece, system, chord, head)));
                }
            }
        }
    }
    for (int hand = 0; hand < 2; ++hand) {
        const double ms = moment.cursorMs[static_cast<std::size_t>(hand)];
        // A negative time means the hand has no cursor; XOfMs returns -1 when the moment lies off
        // this page, and then no line is written.
        if (ms < 0) continue;
        const double x = page.XOfMs(piece, ms);
        if (x >= 0) lines.push_back(std::string("cursor ") + (hand == kRightHand ? "R " : "L ") + Column(x));
    }
    // A negative programHand means the program plays neither hand.
    if (moment.programHand >= 0) lines.push_back(std::string("program ") + (moment.programHand == kRightHand ? "R" : "L"));
    return lines;
}

}  // namespace tap
