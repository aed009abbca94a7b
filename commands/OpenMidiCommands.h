#pragma once
// The File menu's two MIDI commands: "Open Midi File" converts a .mid file with korvexal and
// imports the MidiXML text it writes next to it (in the user's cache when the piece's folder
// is read-only); "Open MidiXML File" imports such a text directly. Both leave the piece loaded in the all-voices hand mode and the program stopped.
// Window thread only.
#include <string>
#include <string_view>

#include "program/Program.h"

namespace tap {

// True when a piece was read (see OpenMidiFile).
bool mnuOpenItem2_Click(Program& p);  // "Open Midi File"
bool mnuOpenItem3_Click(Program& p);  // "Open MidiXML File"

// All of each command but its dialog, for path (an empty path is a cancelled dialog): the
// window's menu, its command line and the command-line tool call these. True when a piece was read; false when the file was
// refused, the conversion failed or the reader found no piece in it.
bool OpenMidiFile(Program& p, const std::string& path);
bool OpenMidiXmlFile(Program& p, const std::string& path);

// Reads FitxerMidxml again from disk, with the options the settings give, and puts what it
// found into the program: the score, the report appended to Text2, the messages in order, the
// status in Label4, the title and the hand ranges. The engine is closed first, since the
// tables it reads are replaced. True when a piece was read.
bool ImportMidiXml(Program& p);


// How many times the person is asked to wait for the converter (each after the program's
// converter patience, 5 s) before the run is ended: two minutes, where a MIDI file at its size
// cap converts in seconds.
inline constexpr int kConverterPauseRounds = 24;

inline constexpr const char* kPauseMessage =
    "I (the PC) need some micro pause, sorry\r\nYou can continue opening the midi/midiXML file now.....";

}  // namespace tap
