#pragma once
// The voice map file: one small text file per piece, next to it, holding the player's per-bar
// voice balance and joined bars, the minimum note value, the time units per bar and the bar
// count. Lines end in CR LF so that maps move freely between systems.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/AtomicFile.h"

namespace tap {

// What a map file holds. The bar sections start at bar 0; a bar past the end of a list has an
// empty balance and is not joined.
struct VoiceMap {
    // False while no bar count was ever known (no piece read, no map loaded): the file then
    // starts with an empty line, which reads back as 0.
    bool BarCountKnown = true;
    int LastBar = 0;
    std::string TimeUnitsPerBar;
    std::int64_t NoteDivisor = 0;
    std::vector<std::string> BalanceMap;
    std::vector<std::uint8_t> JoinedBars;  // 1 = joined; nothing but 0 and 1 is ever held
};

// What a reading got, in file order: the header lines (bar count, time units, minimum note
// value), then the balance of bars 0, 1, ... and their joined flags, as many as were read.
// complete is false when the file cannot be opened or ends before everything its bar count
// promises was read, or that count reaches past the last bar the tables hold; whatever was read
// until then is in map, and a caller that applies it keeps it. Nothing is ever reported.
//
// A first line that is neither empty nor a whole number of bars from 0 to the tables' last bar
// (blanks around it allowed) refuses the whole map: nothing of it is read, since where its bar
// sections end is not known, and barCountRefused says so.
struct MapFileRead {
    VoiceMap map;
    int headerLinesRead = 0;  // 0..3
    bool complete = false;
    bool barCountRefused = false;
    std::string barCountLine;  // the refused first line, for the message
    // Why a file that is there was not read at all (not a regular file, larger than any map
    // can be); empty otherwise, also when there is no file.
    std::string problem;
};

// A map's text as read from a file. A first line with nothing on it gives a map whose bar count
// is not known.
MapFileRead ParseMapFile(std::string_view text);

// The map file at path, read as ParseMapFile reads a text once it is known to be a regular file
// of at most kMaxMapBytes.
MapFileRead ReadMapFile(const std::string& path);

// The whole file for map. Bar lines stop at the tables' last bar whatever LastBar says, and the
// bar count written matches the lines that follow it.
std::string MapFileText(const VoiceMap& map);

// Saves map at path without ever leaving a half-written file behind: on failure the map
// already on disk is unchanged and failure says why.
bool WriteMapFile(const std::string& path, const VoiceMap& map, AtomicWriteError& failure);

}  // namespace tap
