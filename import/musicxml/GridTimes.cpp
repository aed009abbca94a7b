#include "import/musicxml/GridTimes.h"

#include <algorithm>
#include <cmath>

namespace tap {

GridClock::GridClock(const std::map<std::int64_t, double>& barLengths,
                     const std::map<std::pair<std::int64_t, double>, double>& tempoMarks, double gridPerCrotchet,
                     int lastBar) {
    const double perCrotchet = gridPerCrotchet > 0 ? gridPerCrotchet : 1;
    const int bars = std::clamp(lastBar, 0, kMaxBar) + 2;
    barStart_.resize(static_cast<std::size_t>(bars), 0);
    for (int bar = 1; bar < bars; ++bar) {
        const auto it = barLengths.find(bar - 1);
        barStart_[static_cast<std::size_t>(bar)] =
            barStart_[static_cast<std::size_t>(bar - 1)] + (it == barLengths.end() ? 0 : it->second);
    }

    segments_.push_back({0, 0, kDefaultMsPerCrotchet / perCrotchet});
    for (const auto& [place, perMinute] : tempoMarks) {
        const double position = Position(static_cast<int>(std::clamp<std::int64_t>(place.first, 0, kMaxBar)),
                                         place.second);
        const Segment& last = segments_.back();
        if (position < last.position) continue;  // a later part's mark for a place already passed
        const double msPerTick = 60000.0 / perMinute / perCrotchet;
        if (position == last.position)
            segments_.back().msPerTick = msPerTick;
        else
            segments_.push_back({position, last.ms + (position - last.position) * last.msPerTick, msPerTick});
    }
}

double GridClock::Position(int bar, double tick) const {
    if (barStart_.empty()) return tick;
    const auto b = static_cast<std::size_t>(std::clamp(bar, 0, static_cast<int>(barStart_.size()) - 1));
    return barStart_[b] + tick;
}

double GridClock::Ms(int bar, double tick) const {
    const double position = Position(bar, tick);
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

}  // namespace tap
