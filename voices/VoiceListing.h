#pragma once
// "Show Voices": the notes the right hand will sound, voice by voice and bar by bar, so the
// player can decide which voices to give each hand and which to balance.
#include <string>

#include "score/ScoreModel.h"

namespace tap {

// The listing text for score: a block per voice 1..VoiceCount, then the closing separator.
// Walks the right hand's slots with a counter of its own, so it never touches the play state.
std::string VoiceListingText(const ScoreModel& score);

}  // namespace tap
