#pragma once
// The times of a MusicXML piece's slots: bars laid end to end at their grid lengths, a crotchet
// of MaxDivisions grid ticks at the tempo marks in force (120 crotchets a minute before the
// first one and in a piece without any).
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "import/musicxml/GridSlots.h"
#include "score/ScoreMarks.h"
#include "score/SlotTimes.h"

namespace tap {

class GridClock {
public:
    // barLengths: grid ticks per bar (a bar not listed, which the file never wrote, has no
    // length);
    // tempoMarks: crotchets a minute by (bar, grid position).
    GridClock(const std::map<std::int64_t, double>& barLengths,
              const std::map<std::pair<std::int64_t, double>, double>& tempoMarks, double gridPerCrotchet,
              int lastBar);

    double Ms(int bar, double tick) const;

private:
    double Position(int bar, double tick) const;  // grid ticks from the piece's start

    struct Segment {
        double position;
        double ms;
        double msPerTick;
    };
    std::vector<double> barStart_;   // by bar 0..lastBar + 1
    std::vector<Segment> segments_;  // by position, the first at 0
};

SlotTimes GridSlotTimes(const std::array<SlotPlaces, 2>& places, const GridClock& clock);

// When each bar 0..lastBar begins, and where the last one ends; and every beat of the time
// signature in force (meters, earliest first; 4/4 before the first), a bar's first beat at its
// start. A first bar shorter than its signature is a pickup: its beats are the last ones of a
// full bar, so they fall where the next bar's beats continue.
void PutGridBarsAndBeats(const GridClock& clock, const std::map<std::int64_t, double>& barLengths,
                         const std::vector<MeterMark>& meters, double gridPerCrotchet, int lastBar, SlotTimes& times);

}  // namespace tap
