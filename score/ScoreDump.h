#pragma once
// A line-per-item text of the score model, so a piece can be inspected and any test or tool can
// load a score model without an importer:
//   LastBar N / VoiceCount N / SlotCount H N / Bar H K B V / On H S [TEXT] / Off H S [TEXT]
#include <string>
#include <string_view>

#include "score/ScoreModel.h"

namespace tap {

std::string WriteScoreDump(const ScoreModel& score);

// Reads a dump into score (emptied first). On a malformed line returns false with
// error = "line N: why"; score then holds what was read before it.
bool ReadScoreDump(std::string_view text, ScoreModel& score, std::string& error);

}  // namespace tap
