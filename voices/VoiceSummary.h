#pragma once
// The piece's voices in a few lines, shown before the hand questions so that the player can
// choose each hand's voices knowing what each voice is.
#include <string>

#include "score/ScoreModel.h"

namespace tap {

// One line per voice after a heading, each ended by CR LF: "Voice 1: Piano (program 1), 12
// notes, Cn3-Gn5"; past 16 voices one line says how many more there are. Empty for a piece
// without voices.
std::string VoiceSummaryText(const ScoreModel& score);

}  // namespace tap
