#include "import/midixml/MidiScoreMarks.h"

#include <algorithm>
#include <map>

namespace tap {
namespace {

// The bar a tick falls in: the last whose line is at or before it; bar 1 before the first line.
int BarOfTick(const std::vector<std::int64_t>& barTicks, std::int64_t tick) {
    if (barTicks.size() < 2) return 1;
    const auto after = std::upper_bound(barTicks.begin() + 1, barTicks.end(), tick);
    return std::max(1, static_cast<int>(after - barTicks.begin()) - 1);
}

// Marks by bar, earliest first; of two in one bar the later one read stays, as it is the one
// the bar's notes are written in.
template <typename Mark>
std::vector<Mark> ByBar(const std::map<std::int64_t, Mark>& byTick, const std::vector<std::int64_t>& barTicks) {
    std::vector<Mark> marks;
    for (const auto& [tick, read] : byTick) {
        Mark mark = read;
        mark.bar = BarOfTick(barTicks, tick);
        if (!marks.empty() && marks.back().bar == mark.bar)
            marks.back() = mark;
        else
            marks.push_back(mark);
    }
    return marks;
}

}  // namespace

ScoreMarks MidiScoreMarks(const MidiEvents& events, const std::vector<std::int64_t>& barTicks, const MidiTempoMap& tempo) {
    ScoreMarks marks;
    marks.barMs.reserve(barTicks.size());
    for (const std::int64_t tick : barTicks) marks.barMs.push_back(tempo.Ms(tick));
    marks.meters = ByBar(events.Meters, barTicks);
    marks.keys = ByBar(events.Keys, barTicks);
    return marks;
}

}  // namespace tap
