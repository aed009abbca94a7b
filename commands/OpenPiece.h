#pragma once
// The File menu's open commands by the kind of piece they take, for callers that have a path
// already (the window's command line, the command-line tool): the path answers the command's
// file dialog, so the person sees the same questions, messages and report as from the menu.
#include <cstdint>
#include <string>

#include "files/InputFile.h"
#include "files/PieceKinds.h"
#include "program/Program.h"

namespace tap {

using OpenMenuCommand = bool (*)(Program&);

// The command that opens a piece of this kind; nullptr for PieceKind::None.
OpenMenuCommand OpenMenuCommandFor(PieceKind kind);

// The largest file a piece of this kind may be (see files/InputFile.h); 0 for PieceKind::None.
std::uint64_t MaxBytesOfKind(PieceKind kind);

// Whether path (by its extension's kind) is a regular file within its kind's cap: a caller that
// has a path checks it before any reader opens it, so that a pipe or a device never blocks.
InputCheck CheckPieceFile(const std::string& path);

// The extensions the open commands take, for messages that name them.
inline constexpr const char* kOpenableExtensions = ".mid, .MID, .midi, .MIDI, .midxml, .xmid, .xml, .XML, .musicxml, .mxl";

}  // namespace tap
