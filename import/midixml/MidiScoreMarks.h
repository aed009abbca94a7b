#pragma once
// What a MIDI piece says beside its notes, for the staff view: the time of each bar line
// through the tempo map, and the time and key signatures, each in the bar its tick falls in.
#include <cstdint>
#include <vector>

#include "import/midixml/MidiEvents.h"
#include "import/midixml/MidiTempoMap.h"
#include "score/ScoreMarks.h"

namespace tap {

// barTicks: by bar number, the tick each bar begins at (element 0 unused).
ScoreMarks MidiScoreMarks(const MidiEvents& events, const std::vector<std::int64_t>& barTicks, const MidiTempoMap& tempo);

}  // namespace tap
