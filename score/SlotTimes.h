#pragma once
// When each slot of the piece happens, in milliseconds from the piece's start at the tempo the
// file gives: the time of every press slot and of every release slot of each hand. Kept beside
// the score model by the readers; the slot tables and their dump do not change for it.
#include <array>
#include <optional>
#include <vector>

#include "score/ScoreModel.h"

namespace tap {

// 120 crotchets a minute, the tempo of a piece that names none.
inline constexpr double kDefaultMsPerCrotchet = 500.0;

struct SlotTimes {
    // Per hand, by slot number (element 0 is slot 0): ms of the press / of the release.
    std::array<std::vector<double>, 2> on;
    std::array<std::vector<double>, 2> off;
    // By bar number from 0: ms at which the bar begins (bar 0: where the piece begins, or its
    // pickup), and one more: where the last bar ends. Empty when the reader keeps no bar times;
    // a passage then counts from its first press.
    std::vector<double> bars;
    // ms of every beat of the piece in order, as its time signatures count them (a bar's first
    // beat at its start). Empty when the reader keeps none: a passage then has no clicks.
    std::vector<double> beats;

    // Outside what is stored: the time of the last stored slot (0 when none), so a caller that
    // walks past the end never goes back in time.
    double On(int hand, int slot) const;
    double Off(int hand, int slot) const;

    // The time bar begins at, when stored.
    std::optional<double> BarStart(int bar) const;

    // Times for every press slot of both hands (1..SlotCount) are stored.
    bool Covers(const ScoreModel& score) const;
};

}  // namespace tap
