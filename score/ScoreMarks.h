#pragma once
// What the written score says beside the slots and their times: when each bar line falls and
// the time and key signatures, each from the bar where it takes effect. A reader fills what its
// file gives; every part may be empty, and the staff view then works it out from the slots.
#include <vector>

namespace tap {

struct MeterMark {
    int bar = 0;
    int beats = 4;     // numerator
    int beatType = 4;  // denominator
    friend bool operator==(const MeterMark&, const MeterMark&) = default;
};

struct KeyMark {
    int bar = 0;
    int fifths = 0;  // sharps above 0, flats below: -7..7
    bool minor = false;
    friend bool operator==(const KeyMark&, const KeyMark&) = default;
};

struct ScoreMarks {
    std::vector<double> barMs;     // by bar number: ms of the line that begins the bar
    std::vector<MeterMark> meters;  // by bar, earliest first
    std::vector<KeyMark> keys;      // by bar, earliest first
};

}  // namespace tap
