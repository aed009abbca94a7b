#pragma once
// File menu: "Open MusicXML File", and the reading of a MusicXML piece that it and the commands
// reading the open piece again share. Window thread only.
#include <string>

#include "program/Program.h"

namespace tap {

bool mnuOpenItem_Click(Program& p);  // true when a piece was read (see OpenMusicXmlFile)

// All of "Open MusicXML File" after its dialog, for path: the file names, the extension check,
// emptying the tables, the read, the piece's map, stopping. True when the piece was read,
// which is whenever the extension is accepted: a file that gives no lines is read to zero
// counts, its status line naming it all the same.
bool OpenMusicXmlFile(Program& p, const std::string& path);

// Reads Fitxer again from disk with the hand mode and ranges in force and puts the piece in:
// the score, the header's texts and the ranges into the settings, the report appended to
// Text2 (in font size 10), the messages, the status line in Label4. Closes the engine before
// the score is replaced; the caller stops playing after.
void ReadMusicXmlPiece(Program& p);

inline constexpr const char* kMusicEditorAdvice =
    "If you have a music editor that imports MusicXML files and exports Midi files try also doing this "
    "conversion. Probably the Midi file will work better with Tapaccordo than the MusicXML file.";
inline constexpr const char* kNotXmlExtensionMessage =
    "This file has not extension '.xml'. Try again or open as MidiXML file";

}  // namespace tap
