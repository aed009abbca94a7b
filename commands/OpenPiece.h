#pragma once
// The commands' column of the piece-kind table (files/PieceKinds.h): each kind's open verb,
// which takes the path a dialog or a command line gave, and its re-reader, which reads the open
// piece again with the hand mode and options in force. A new format adds its reader here.
// Window thread only.
#include <string>

#include "files/InputFile.h"
#include "files/PieceKinds.h"
#include "program/Program.h"

namespace tap {

struct PieceReaderRow {
    PieceKind kind;
    // All of the kind's File menu command but its dialog, for path. True when a piece was read.
    bool (*open)(Program& p, const std::string& path);
    // Reads the open piece again from disk. True when a piece with notes to strike was read.
    bool (*reRead)(Program& p);
};

// The reader of kind; nullptr for PieceKind::None.
const PieceReaderRow* ReaderOfKind(PieceKind kind);

// Opens path by the command of its extension's kind, as that File menu command does once its
// dialog is answered: the person sees the same questions, messages and report. False, doing
// nothing, when no command takes the extension.
bool OpenPieceFile(Program& p, const std::string& path);

// Whether path (by its extension's kind) is a regular file within its kind's cap: a caller that
// has a path checks it before any reader opens it, so that a pipe or a device never blocks.
InputCheck CheckPieceFile(const std::string& path);

}  // namespace tap
