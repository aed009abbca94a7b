#pragma once
// File menu: "Open MusicXML File", and the reading of a MusicXML piece that it and the commands
// reading the open piece again share. Window thread only.
#include <string>

#include "program/Program.h"

namespace tap {

bool mnuOpenItem_Click(Program& p);  // true when a piece was read (see OpenMusicXmlFile)

// All of "Open MusicXML File" but its dialog, for path (empty: a cancelled dialog): the advice
// (once per piece, see PieceAdvice),
// the file names, the extension check, emptying the tables, the read, the piece's map,
// stopping. True when the piece was read with at least one note to strike: a file that is not
// well-formed XML, cannot be read, or yields no note is a failure, told in one message.
bool OpenMusicXmlFile(Program& p, const std::string& path);

// Reads Fitxer again from disk (any layout, plain or compressed, through the normaliser) with
// the hand mode and ranges in force and puts the piece in: the score, the header's texts and
// the ranges into the settings, the report appended to Text2 (in font size 10), the messages,
// the status line in Label4. Closes the engine before the score is replaced; the caller stops
// playing after. False, with the reason told, when the file gave no note to strike.
bool ReadMusicXmlPiece(Program& p);

inline constexpr const char* kMusicEditorAdvice =
    "If you have a music editor that imports MusicXML files and exports Midi files try also doing this "
    "conversion. Probably the Midi file will work better with Tapaccordo than the MusicXML file.";
inline constexpr const char* kNotXmlExtensionMessage =
    "This file has not extension '.xml'. Try again or open as MidiXML file";
inline constexpr const char* kNotReadMessage = "MusicXML file not read: ";
inline constexpr const char* kNothingToPlayMessage = "Nothing in this MusicXML file can be played: ";

}  // namespace tap
