/*
 * Builds a list of tempo segments, each holding its start tick, its time in milliseconds and its
 * tempo, so Ms only has to find the segment a tick falls in and add the time since that segment's
 * start.
 */
#include "import/midixml/MidiTempoMap.h"

#include <algorithm>
#include <cmath>

#include "score/SlotTimes.h"

namespace tap {

MidiTempoMap::MidiTempoMap(double ticksPerCrotchet, const std::map<std::int64_t, double>& usPerCrotchet)
    : ticksPerCrotchet_(ticksPerCrotchet > 0 && std::isfinite(ticksPerCrotchet) ? ticksPerCrotchet : 1) {
    segments_.push_back({0, 0, kDefaultMsPerCrotchet * 1000.0});
    for (const auto& [tick, us] : usPerCrotchet) {
        if (!(us > 0) || !std::isfinite(us) || tick < 0) continue;
        const Segment& last = segments_.back();
        // A change at the last segment's tick, such as one at tick 0, replaces that segment's
        // tempo instead of adding an empty segment.
        if (tick == last.tick)
            segments_.back().usPerCrotchet = us;
        else
            segments_.push_back({tick, MsAfter(last, tick), us});
    }
}

double MidiTempoMap::Ms(std::int64_t tick) const {
    auto after = std::upper_bound(segments_.begin(), segments_.end(), tick,
                                  [](std::int64_t t, const Segment& s) { return t < s.tick; });
    // Negative ticks fall before every segment, so they are counted back from the first one.
    return MsAfter(after == segments_.begin() ? segments_.front() : *std::prev(after), tick);
}

}  // namespace tap
