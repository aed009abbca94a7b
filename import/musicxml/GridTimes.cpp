/*
 * Turns grid places, given as a bar and a tick, into milliseconds. GridClock lays the bars end to
 * end as running start positions, then builds a piecewise-linear tempo map: segments sorted by
 * position, each holding the time already reached there and its milliseconds per tick. Ms turns a
 * bar and tick into an absolute position, picks the segment in force and adds the time since that
 * segment began. GridSlotTimes and PutGridBarsAndBeats both read through one clock, which should
 * be built from the same bar lengths and lastBar that PutGridBarsAndBeats is given.
 */
#include "import/musicxml/GridTimes.h"

#include <algorithm>
#include <cmath>

namespace tap {

namespace {
constexpr double kMaxBeatsInBar = 256;
}  // namespace

GridClock::GridClock(const std::map<std::int64_t, double>& barLengths,
                     const std::map<std::pair<std::int64_t, double>, double>& tempoMarks, double gridPerCrotchet,
                     int lastBar) {
    const double perCrotchet = gridPerCrotchet > 0 ? gridPerCrotchet : 1;
    // Two more than lastBar gives starts for bars 0..lastBar plus the end of lastBar. For example,
    // lastBar 3 gives 5 entries.
    const int bars = std::clamp(lastBar, 0, kMaxBar) + 2;
    barStart_.resize(static_cast<std::size_t>(bars), 0);
    for (int bar = 1; bar < bars; ++bar) {
        // A bar missing from barLengths adds 0, so it takes no time and the next bar starts where
        // it does.
        const auto it = barLengths.find(bar - 1);
        barStart_[static_cast<std::size_t>(bar)] =
            barStart_[static_cast<std::size_t>(bar - 1)] + (it == barLengths.end() ? 0 : it->second);
    }

    segments_.push_back({0, 0, kDefaultMsPerCrotchet / perCrotchet});
    // The map yields marks in (bar, tick) order, but a tick past its bar's length can map to a
    // position behind an earlier mark.
    for (const auto& [place, perMinute] : tempoMarks) {
        const double position = Position(static_cast<int>(std::clamp<std::int64_t>(place.first, 0, kMaxBar)),
                                         place.second);
        const Segment& last = segments_.back();
        if (position < last.position) continue;  // a later part's mark for a place already passed
        // For example, 120 crotchets a minute with 480 ticks a crotchet gives 60000 / 120 / 480,
        // about 1.04 ms a tick.
        const double msPerTick = 60000.0 / perMinute / perCrotchet;
        // Two marks at one position keep the rate of the one that comes later in map order.
        if (position == last.position)
            segments_.back().msPerTick = msPerTick;
        else
            segments_.push_back({position, last.ms + (position - last.position) * last.msPerTick, msPerTick});
    }
}

double GridClock::Position(int bar, double tick) const {
    if (barStart_.empty()) return tick;
    // A bar outside the table is held to bar 0 or to the end of lastBar.
    const auto b = static_cast<std::size_t>(std::clamp(bar, 0, static_cast<int>(barStart_.size()) - 1));
    return barStart_[b] + tick;
}

double GridClock::Ms(int bar, double tick) const {
    const double position = Position(bar, tick);
    // upper_bound finds the first segment starting after the position, so the segment before it is
    // the one in force. A negative position falls back to the first segment.
    auto after = std::upper_bound(segments_.begin(), segments_.end(), position,
                                  [](double p, const Segment& s) { return p < s.position; });
    const Segment& s = after == segments_.begin() ? segments_.front() : *std::prev(after);
    return s.ms + (position - s.position) * s.msPerTick;
}

SlotTimes GridSlotTimes(const std::array<SlotPlaces, 2>& places, const GridClock& clock) {
    SlotTimes times;
    for (std::size_t hand = 0; hand < 2; ++hand) {
        for (const GridPlace& at : places[hand].on) times.on[hand].push_back(clock.Ms(at.bar, at.tick));
        for (const GridPlace& at : places[hand].off) times.off[hand].push_back(clock.Ms(at.bar, at.tick));
    }
    return times;
}

void PutGridBarsAndBeats(const GridClock& clock, const std::map<std::int64_t, double>& barLengths,
                         const std::vector<MeterMark>& meters, double gridPerCrotchet, int lastBar, SlotTimes& times) {
    for (int bar = 0; bar <= lastBar + 1; ++bar) times.bars.push_back(clock.Ms(bar, 0));
    MeterMark inForce;
    auto next = meters.begin();
    bool first = true;
    for (int bar = 0; bar <= lastBar; ++bar) {
        while (next != meters.end() && next->bar <= bar) inForce = *next++;
        const auto it = barLengths.find(bar);
        const double length = it == barLengths.end() ? 0 : it->second;
        // Bars of no length, and bars under a meter without beats or beat type, get no clicks.
        if (!(length > 0) || inForce.beats <= 0 || inForce.beatType <= 0) continue;
        // Six, nine or twelve quavers (or shorter notes) beat in dotted notes.
        const bool compound = inForce.beats > 3 && inForce.beats % 3 == 0 && inForce.beatType >= 8;
        // For example, with 480 ticks a crotchet, 3/4 beats every 480 ticks and 6/8 is compound,
        // beating every 720.
        const double beat = gridPerCrotchet * 4 / inForce.beatType * (compound ? 3 : 1);
        // A bar of more beats than any signature writes is a damaged file: it gets no clicks.
        if (!(beat > 0) || !std::isfinite(beat) || length / beat > kMaxBeatsInBar) continue;
        // This is the bar length the signature writes: 6/8 gives 720 * 6 / 3 = 1440.
        const double full = beat * inForce.beats / (compound ? 3 : 1);
        // For example, in 4/4 at 480 a first bar of 720 ticks clicks at 240, which is 480 before
        // the next bar's first beat.
        double at = first && length < full ? std::fmod(length, beat) : 0;
        // This is reached only by a bar that gets clicks, so skipped bars leave the next one still
        // counted as first.
        first = false;
        for (; at < length; at += beat) times.beats.push_back(clock.Ms(bar, at));
    }
}

}  // namespace tap
