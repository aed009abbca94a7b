#pragma once
// What the map looks like in the report box Text2.
#include <string>
#include <string_view>

#include "program/Program.h"

namespace tap {

// The line added after a map was read, naming the file it came from (CR LF included).
std::string MapSummaryLine(const Program& p, std::string_view mapName);

// Appends the map's listing to Text2: every bar's balance, then the runs of joined bars.
void ShowMap(Program& p);

}  // namespace tap
