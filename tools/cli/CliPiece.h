#pragma once
// How the subcommands get their piece: music files through the File menu's own open commands,
// chosen by the one table of piece kinds; anything else as a score dump.
#include <string>

#include "CliUi.h"
#include "program/Program.h"

namespace tap::cli {

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);

enum class PieceLoad {
    Unreadable,  // the file cannot be read, or a score dump is malformed (reported through ui)
    Refused,     // the open command of its kind read no piece (it said why, as in the window)
    Read,
};

// Opens a music file as the window would, its dialog answered with path, or reads a score dump.
PieceLoad LoadPieceForCli(Program& p, const std::string& path, CliUi& ui);

}  // namespace tap::cli
