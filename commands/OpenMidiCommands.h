#pragma once
// The File menu's two MIDI commands: "Open Midi File" converts a .mid file with korvexal and
// imports the MidiXML text it writes next to it; "Open MidiXML File" imports such a text
// directly. Both leave the piece loaded in the all-voices hand mode and the program stopped.
#include <chrono>

#include "program/Program.h"

namespace tap {

void mnuOpenItem2_Click(Program& p);  // "Open Midi File"
void mnuOpenItem3_Click(Program& p);  // "Open MidiXML File"

inline constexpr const char* kPauseMessage =
    "I (the PC) need some micro pause, sorry\r\nYou can continue opening the midi/midiXML file now.....";

}  // namespace tap
