#pragma once
// The kinds of piece the program opens and the file extensions that name them: the one table
// behind the File menu's checks, the window's command line and the command-line tool.
#include <string_view>

namespace tap {

enum class PieceKind {
    None,      // no open command takes the file
    Midi,      // "Open Midi File": converted to MidiXML first
    MidiXml,   // "Open MidiXML File"
    MusicXml,  // "Open MusicXML File"
};

// The kind an extension (with its ".") names; None for any other.
PieceKind PieceKindOfExtension(std::string_view extension);

// The kind of a path by its extension, taken from the last "." of its last name.
PieceKind PieceKindOfPath(std::string_view path);

}  // namespace tap
