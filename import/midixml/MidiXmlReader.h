#pragma once
// The MidiXML import: reads FitxerMidxml again from disk, collects the note starts and ends of
// every voice, builds the two hands' slots into p.score and reports to Text2 and Label4.
// The caller empties the score tables first and closes the MIDI input before it does.
#include <istream>
#include <string>

#include "program/Program.h"
#include "import/midixml/MidiEvents.h"

namespace tap {

void ReadMidiXml(Program& p);

// The first phase alone, over the lines of a MidiXML text read once in order: false when the import ended (no
// header, a header without ticks, a piece past the tick limit), after its message has been
// shown. voiceCount receives the number of voices found.
bool CollectMidiEvents(Program& p, std::istream& text, MidiEvents& events, int& voiceCount);

inline constexpr const char* kNotMidiMessage =
    "This file seems not to be midi or error with the midiXML created. Try again";
inline constexpr const char* kTooLongMessage = "Sobrepasada la durada";

}  // namespace tap
