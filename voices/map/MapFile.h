#pragma once
// The voice map file: one small text file per piece, next to it, holding the player's per-bar
// voice balance and joined bars, the minimum note value, the time units per bar and the bar
// count. Lines end in CR LF so that maps move freely between systems.
#include <string>

#include "program/Program.h"

namespace tap {

// Reads the map at path into LastBar, TimeUnitsPerBar, NoteDivisor, BalanceMap and JoinedBars,
// in file order, and publishes the balance for the engine. False when the file cannot be opened
// or ends before everything its bar count promises was read, or that count reaches past the
// last bar the tables hold: whatever was read until then stays. Nothing is reported.
bool ReadMapFile(Program& p, const std::string& path);

// The whole file for the current settings. Bar lines stop at the tables' last bar whatever
// LastBar says, and the bar count written matches the lines that follow it.
std::string MapFileText(const Program& p);

// Saves the map to FitxerMap without ever leaving a half-written file behind. When the file
// cannot be created or written the player is told and the map already on disk is unchanged.
bool WriteMapFile(Program& p);

}  // namespace tap
