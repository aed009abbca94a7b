#pragma once
// How the subcommands get their piece: music files through the File menu's own open commands,
// chosen by extension as the menu's items are; anything else as a score dump.
#include <string>
#include <string_view>

#include "CliUi.h"
#include "program/Program.h"

namespace tap::cli {

using OpenCommand = void (*)(Program&);

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);

// The open command of the File menu that takes this file (.mid/.midi, .midxml/.xmid, .xml);
// nullptr for any other file.
OpenCommand OpenCommandFor(std::string_view path);

// True once an open command has read its piece: the status line then names the file, while a
// refused file leaves it empty or at "Processing file".
bool PieceWasRead(const Program& p);

// Opens a music file as the window would, or reads a score dump. False, with the reason
// reported through ui, when the file cannot be read or a dump is malformed; a music file that
// its open command refused is told by PieceWasRead.
bool LoadPieceForCli(Program& p, const std::string& path, CliUi& ui);

}  // namespace tap::cli
