/*
 * Lays out and measures the staff page. LayOutStaffPage fills systems from a start bar: each gets
 * a header width from SystemHeaderSpaces, as many whole bars as fit, a scale that stretches them
 * to the width, and the x of every bar line in barX. The position methods of StaffPage then read
 * only those systems, the page's space and the piece's bar widths and column offsets. Anything
 * inside a bar sits at its line's x plus an offset in staff spaces times system.scale, while the
 * header's signs use the unstretched space. NextPageStart decides when the page is laid out again
 * from a new start bar.
 */
#include "view/StaffPage.h"

#include <algorithm>
#include <cmath>

namespace tap {
namespace {

// Header widths in staff spaces: the clefs, one slot per natural or key sign, and a tail before
// the first bar line; SystemHeaderSpaces and the header's x methods must agree on them.
constexpr double kClefSpaces = 3.6;
constexpr double kKeySignSpaces = 1.0;
constexpr double kHeaderTail = 1.2;
constexpr double kMarginSpaces = 1.0;   // left and right of every system
constexpr double kAboveTrebleSpaces = 6;  // from a system's top to its treble top line
// How many bars after the current one must still be on the page for it to stay (see
// NextPageStart).
constexpr int kBarsAhead = 2;
constexpr double kLastSystemStretch = 1.0;  // the piece's last system keeps its natural width

// The middle line's step on each staff: B4 on the treble, D3 on the bass.
constexpr int kTrebleMiddleStep = 6;
constexpr int kBassMiddleStep = -6;

}  // namespace

// For a key of three sharps and no naturals: 3.6 + 1.0 × 3 + 1.2 = 7.8 spaces.
double SystemHeaderSpaces(const Key& key, int naturals) {
    return kClefSpaces + kKeySignSpaces * (naturals + std::abs(key.fifths)) + kHeaderTail;
}

// An empty page shows no bar, not even bar 0, although FirstBar returns 0 for it.
bool StaffPage::Shows(int barIndex) const { return !systems.empty() && barIndex >= FirstBar() && barIndex <= LastBar(); }

// Checks each system in turn; nullptr when the bar is not on the page.
const StaffSystem* StaffPage::SystemOf(int barIndex) const {
    for (const StaffSystem& system : systems)
        if (barIndex >= system.firstBar && barIndex <= system.lastBar) return &system;
    return nullptr;
}

// Each step is half a space, and a higher step lies higher up, so y falls as step rises. With
// space 8, treble step 10 is 4 steps above the middle: middle − 16, the top line; treble step 0 is
// middle + 24, one space under the bottom line.
double StaffPage::YOfStep(const StaffSystem& system, StaffKind staff, int step) const {
    const bool treble = staff == StaffKind::Treble;
    const double middle = (treble ? system.top : BassTop(system)) + 2 * space;
    return middle - (step - (treble ? kTrebleMiddleStep : kBassMiddleStep)) * space / 2;
}

// The clef's centre lies half the clef room in from the system's start.
double StaffPage::ClefX(const StaffSystem& system) const { return system.left + kClefSpaces / 2 * space; }

// Naturals and key signs share one row of one-space slots after the clef; slot n is centred at n +
// 0.5 slots, in unscaled space.
double StaffPage::NaturalX(const StaffSystem& system, int natural) const {
    return system.left + (kClefSpaces + kKeySignSpaces * (natural + 0.5)) * space;
}

// The key's signs follow the header's cancelling naturals in that same row, so sign 0 takes slot
// cancelled.count.
double StaffPage::KeySignX(const StaffSystem& system, int sign) const { return NaturalX(system, system.cancelled.count + sign); }

// A bar's naturals start one slot after its line and are spaced by system.scale, not page space;
// natural 0 is at barX + 1 × scale.
double StaffPage::BarNaturalX(const StaffSystem& system, int barIndex, int natural) const {
    return system.barX[static_cast<std::size_t>(barIndex - system.firstBar)] + kKeySignSpaces * (natural + 1) * system.scale;
}

// The bar's key signs continue the row after the naturals its change cancels.
double StaffPage::BarKeySignX(const StaffPiece& piece, const StaffSystem& system, int barIndex, int sign) const {
    const StaffBar& bar = piece.bars[static_cast<std::size_t>(barIndex)];
    return BarNaturalX(system, barIndex, CancelledBy(bar.fromFifths, bar.key.fifths).count + sign);
}

// The time signature follows the key change's naturals and signs plus one slot, then 1.3 more
// spaces; without a key change it is at barX + 1.3 × scale.
double StaffPage::BarTimeX(const StaffPiece& piece, const StaffSystem& system, int barIndex) const {
    const StaffBar& bar = piece.bars[static_cast<std::size_t>(barIndex)];
    const double keyRoom =
        bar.keyChange ? kKeySignSpaces * (CancelledBy(bar.fromFifths, bar.key.fifths).count + std::abs(bar.key.fifths) + 1) : 0;
    return system.barX[static_cast<std::size_t>(barIndex - system.firstBar)] + (keyRoom + 1.3) * system.scale;
}

// A column's offset is in staff spaces from its bar's line, stretched by the system's scale.
double StaffPage::XOfColumn(const StaffPiece& piece, const StaffSystem& system, int barIndex, int column) const {
    return system.barX[static_cast<std::size_t>(barIndex - system.firstBar)] +
           piece.columns[static_cast<std::size_t>(column)].offset * system.scale;
}

// A shifted head stands one head width to the right of its column, in unscaled space.
double StaffPage::XOfHead(const StaffPiece& piece, const StaffSystem& system, const StaffChord& chord,
                          const StaffHead& head) const {
    return XOfColumn(piece, system, chord.barIndex, chord.column) + (head.shifted ? kHeadWidthSpaces * space : 0);
}

double StaffPage::BarNumberBaseline(const StaffPiece& piece, const StaffSystem& system, int barIndex,
                                    double numberRight) const {
    constexpr double kClearance = 0.3;     // between the number and a head or a length's bar
    constexpr double kNumberHeight = 1.5;  // the room a number needs above its baseline
    // The baseline starts at its default height, and std::min only ever moves it up (smaller y).
    double baseline = system.top - kBarNumberSpaces * space;
    const StaffBar& bar = piece.bars[static_cast<std::size_t>(barIndex)];
    const StaffBar& first = piece.bars[static_cast<std::size_t>(system.firstBar)];
    // The heads of the bar under the number, and the length bars of earlier heads that run on
    // across its line.
    for (int c = first.firstChord; c < bar.firstChord + bar.chordCount; ++c) {
        const StaffChord& chord = piece.chords[static_cast<std::size_t>(c)];
        const bool earlier = chord.barIndex < barIndex;
        for (int h = chord.firstHead; h < chord.firstHead + chord.headCount; ++h) {
            const StaffHead& head = piece.heads[static_cast<std::size_t>(h)];
            // Only treble heads can reach the number above the treble staff.
            if (head.staff != StaffKind::Treble) continue;
            const double y = YOfStep(system, head.staff, head.step);
            if (earlier) {
                // An earlier head counts only when it still sounds as this bar's line begins.
                if (head.endMs > bar.ms) baseline = std::min(baseline, y - kClearance * space);
            } else if (XOfHead(piece, system, chord, head) - (kHeadWidthSpaces / 2 + kClearance) * space <= numberRight) {
                baseline = std::min(baseline, y - (0.5 + kClearance) * space);
            }
        }
    }
    // However high the heads push it, the baseline stays at least 4.5 spaces below the system's
    // top room, since kAboveTrebleSpaces − kNumberHeight = 4.5.
    return std::max(baseline, system.top - (kAboveTrebleSpaces - kNumberHeight) * space);
}

double StaffPage::XOfMs(const StaffPiece& piece, double ms, const StaffSystem** where) const {
    if (systems.empty()) return -1;
    const auto& bars = piece.bars;
    const int first = FirstBar(), last = LastBar();
    // Moments before the page's first bar line or after its last bar's end lie off the page.
    if (ms < bars[static_cast<std::size_t>(first)].ms || ms > bars[static_cast<std::size_t>(last)].endMs) return -1;
    // The last bar on the page whose line is at or before the moment.
    int b = first;
    // A binary search that relies on bar times rising along the page.
    for (int lo = first, hi = last; lo <= hi;) {
        const int mid = (lo + hi) / 2;
        if (bars[static_cast<std::size_t>(mid)].ms <= ms) {
            b = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    const StaffSystem* system = SystemOf(b);
    if (where != nullptr) *where = system;
    const StaffBar& bar = bars[static_cast<std::size_t>(b)];
    // Between the bar's anchors: its line, its columns, the next line.
    double fromMs = bar.ms, fromOffset = 0;
    double toMs = bar.endMs, toOffset = bar.width;
    // Finds the last column at or before the moment and the first one after it; the bar's line and
    // next line stand in where there is none.
    for (int c = bar.firstColumn; c < bar.firstColumn + bar.columnCount; ++c) {
        const StaffColumn& column = piece.columns[static_cast<std::size_t>(c)];
        if (column.ms <= ms) {
            fromMs = column.ms;
            fromOffset = column.offset;
        } else {
            toMs = column.ms;
            toOffset = column.offset;
            break;
        }
    }
    // Linear between the two anchors: from 1000 ms at offset 2 to 1500 ms at offset 6, 1250 ms
    // gives part 0.5 and offset 4. Equal times give part 0.
    const double part = toMs > fromMs ? std::clamp((ms - fromMs) / (toMs - fromMs), 0.0, 1.0) : 0;
    return system->barX[static_cast<std::size_t>(b - system->firstBar)] +
           (fromOffset + part * (toOffset - fromOffset)) * system->scale;
}

StaffPage LayOutStaffPage(const StaffPiece& piece, const StaffArea& area, int startBar) {
    StaffPage page;
    // With height 520, 520 / 26 = 20 is clamped to 8 pixels per space.
    page.space = std::clamp(area.height / StaffPage::kSystemSpaces, 3.0, 8.0);
    if (piece.Empty()) return page;
    const int barCount = static_cast<int>(piece.bars.size());
    // A start bar outside the piece is clamped to its first or last bar.
    page.startBar = std::clamp(startBar, 0, barCount - 1);
    // At least one system, even when the area is too low for it; with height 520 and space 8, 520
    // / 208 = 2.5 gives 2.
    const int fitting = std::max(1, static_cast<int>(area.height / (StaffPage::kSystemSpaces * page.space)));
    // The systems share the leftover height, 260 pixels each in that example.
    const double systemHeight = std::max(area.height / fitting, StaffPage::kSystemSpaces * page.space);
    int bar = page.startBar;
    // The page may hold fewer systems than fit when the bars run out.
    for (int s = 0; s < fitting && bar < barCount; ++s) {
        StaffSystem system;
        system.firstBar = bar;
        const StaffBar& firstBar = piece.bars[static_cast<std::size_t>(bar)];
        system.key = firstBar.key;
        if (firstBar.keyChange) {
            // A page never shows the bar before: the header says what the change cancels.
            system.fromFifths = firstBar.fromFifths;
            system.cancelled = CancelledBy(firstBar.fromFifths, firstBar.key.fifths);
        }
        // Each system's treble top line lies 6 spaces below the top of its share of the area.
        system.top = area.top + s * systemHeight + kAboveTrebleSpaces * page.space;
        system.left = area.left + kMarginSpaces * page.space;
        system.right = area.left + area.width - kMarginSpaces * page.space;
        const double header = SystemHeaderSpaces(system.key, system.cancelled.count);
        system.notesLeft = system.left + header * page.space;
        // At least one space of room, so the stretch below stays positive when the header fills
        // the width.
        const double room = std::max(1.0, (system.right - system.notesLeft) / page.space);
        double natural = 0;
        int last = bar;
        for (; last < barCount; ++last) {
            const double width = piece.bars[static_cast<std::size_t>(last)].width;
            // A system's first bar is always taken, even when wider than the room; the stretch
            // below then squeezes it.
            if (last > bar && natural + width > room) break;
            natural += width;
        }
        system.lastBar = last - 1;
        // Room 80 for bars of natural width 64 gives stretch 1.25; the piece's last system is
        // capped at 1.0 so its few bars are not spread over the width.
        double stretch = room / std::max(natural, 1e-9);
        if (last == barCount) stretch = std::min(stretch, kLastSystemStretch);
        system.scale = stretch * page.space;
        double x = system.notesLeft;
        for (int b = bar; b < last; ++b) {
            system.barX.push_back(x);
            x += piece.bars[static_cast<std::size_t>(b)].width * system.scale;
        }
        // barX ends with one extra entry, the system's end, so it holds one more x than the system
        // has bars.
        system.barX.push_back(x);
        page.systems.push_back(std::move(system));
        bar = last;
    }
    return page;
}

int NextPageStart(const StaffPiece& piece, const StaffPage& page, int currentBar) {
    // Without a piece or a page, start at the current bar, never below 0.
    if (piece.Empty() || page.systems.empty()) return std::max(0, currentBar);
    const int lastOfPiece = static_cast<int>(piece.bars.size()) - 1;
    // A current bar off the page, after a jump or a loop's wrap, becomes the page's first bar.
    if (currentBar < page.FirstBar() || currentBar > page.LastBar()) return currentBar;
    // The page stays while the current bar and two after it are on it, or once it already reaches
    // the piece's last bar.
    if (currentBar + kBarsAhead <= page.LastBar() || page.LastBar() >= lastOfPiece) return page.startBar;
    const StaffSystem* system = page.SystemOf(currentBar);
    // Systems 10–13 and 14–17 with current bar 16: 18 is past 17, so the page turns to 14. When
    // the current bar is in the first system, the page turns to the bar itself.
    if (system != nullptr && system->firstBar > page.FirstBar()) return system->firstBar;
    return currentBar;
}

}  // namespace tap
