#pragma once
// The kinds of piece the program opens, one row each: the extensions that name them, the open
// dialog's filter, the size cap and the name a message gives such a file. Everything that lists
// or checks piece files (the File menu's checks and dialogs, the window's command line, the
// command-line tool's usage) reads this table; the commands add each kind's reader beside it
// (commands/OpenPiece.h). A new format is a reader and a row here.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tap {

enum class PieceKind {
    None,      // no open command takes the file
    Midi,      // "Open Midi File": converted to MidiXML first
    MidiXml,   // "Open MidiXML File"
    MusicXml,  // "Open MusicXML File"
};

struct PieceKindRow {
    PieceKind kind;
    // Exactly as the open command accepts them, case included; the first is the kind's own.
    std::span<const std::string_view> extensions;
    std::string_view dialogFilter;  // as the open dialog is given it
    std::uint64_t maxBytes;         // the largest file read (see files/InputFile.h)
    std::string_view fileWhat;      // "MIDI file", as messages about one such file name it
};

// Every kind an open command takes, in the File menu's order of the formats.
std::span<const PieceKindRow> PieceKindRows();

// The row of kind; the row of no kind (no extension, cap 0, "piece") for PieceKind::None.
const PieceKindRow& RowOfKind(PieceKind kind);

// The kind an extension (with its ".") names; None for any other.
PieceKind PieceKindOfExtension(std::string_view extension);

// The kind of a path by its extension, taken from the last "." of its last name.
PieceKind PieceKindOfPath(std::string_view path);

// Every extension of every kind, in table order, joined by ", ": for messages that list them.
std::string OpenableExtensions();

// The lower-case extensions of one kind joined by separator (".xml, .musicxml, .mxl"), and
// those of every kind, each kind's joined by "/", the kinds by ", "
// (".mid/.midi, .midxml/.xmid, .xml/.musicxml/.mxl"): for usage lines.
std::string UsageExtensions(const PieceKindRow& row, std::string_view separator);
std::string UsageExtensions();

}  // namespace tap
