#pragma once
// What the map looks like in the report box Text2.
#include <string>
#include <string_view>

#include "voices/map/MapFile.h"

namespace tap {

// The line added after a map was read, naming the file it came from (CR LF included).
std::string MapSummaryLine(const VoiceMap& map, std::string_view mapName);

// The map's listing: every bar's balance, then the runs of joined bars, between the "Begin map"
// and "End map" lines (each line ended by CR LF).
std::string MapListingText(const VoiceMap& map);

}  // namespace tap
