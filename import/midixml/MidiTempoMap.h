#pragma once
// Ticks to milliseconds through the tempo changes of a MIDI piece.
#include <cstdint>
#include <map>
#include <vector>

namespace tap {

class MidiTempoMap {
public:
    // usPerCrotchet: tempo changes by tick (microseconds per crotchet); before the first one,
    // and in a piece without any, 120 crotchets a minute. Changes of 0 or less are passed over.
    MidiTempoMap(double ticksPerCrotchet, const std::map<std::int64_t, double>& usPerCrotchet);

    double Ms(std::int64_t tick) const;

private:
    struct Segment {
        std::int64_t tick;
        double ms;             // time at tick
        double usPerCrotchet;  // from tick on
    };
    double MsAfter(const Segment& s, std::int64_t tick) const {
        // Multiplied before divided, so whole milliseconds come out whole.
        return s.ms + static_cast<double>(tick - s.tick) * s.usPerCrotchet / (ticksPerCrotchet_ * 1000.0);
    }
    double ticksPerCrotchet_;
    std::vector<Segment> segments_;  // by tick, the first at tick 0
};

}  // namespace tap
