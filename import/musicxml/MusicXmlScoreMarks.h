#pragma once
// What a MusicXML piece says beside its notes, for the staff view: the time of each bar line
// and the key (<fifths>, <mode>) and time (<beats>, <beat-type>) signatures of its first part,
// each from the bar it is written in.
#include "import/musicxml/GridTimes.h"
#include "import/musicxml/MusicXmlImport.h"
#include "score/ScoreMarks.h"

namespace tap {

ScoreMarks MusicXmlScoreMarks(const MusicXmlImport& x, const GridClock& clock, int lastBar);

}  // namespace tap
