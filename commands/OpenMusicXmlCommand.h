#pragma once
// File menu: "Open MusicXML File". Window thread only.
#include "program/Program.h"

namespace tap {

void mnuOpenItem_Click(Program& p);

inline constexpr const char* kMusicEditorAdvice =
    "If you have a music editor that imports MusicXML files and exports Midi files try also doing this "
    "conversion. Probably the Midi file will work better with Tapaccordo than the MusicXML file.";
inline constexpr const char* kNotXmlExtensionMessage =
    "This file has not extension '.xml'. Try again or open as MidiXML file";

}  // namespace tap
