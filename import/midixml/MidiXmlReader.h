#pragma once
// The MidiXML import: collects the note starts and ends of every voice from the lines of a
// MidiXML text, builds the two hands' slots and reports. A plain function of its inputs; the
// text is read once, in order, so a caller may hand it a file as it lies on disk.
#include <istream>

#include "import/midixml/MidiEvents.h"
#include "import/midixml/MidiXmlImport.h"

namespace tap {

MidiXmlResult ReadMidiXml(std::istream& text, const MidiXmlOptions& options);

// The first phase alone: false when the import ended (no header, a header without ticks, a
// piece past the tick limit), with its diagnostic in result. The track names and time
// signatures met go to result's report and Title, the voices found to events.VoiceCount.
bool CollectMidiEvents(std::istream& text, const MidiXmlOptions& options, MidiEvents& events, MidiXmlResult& result);

inline constexpr const char* kNotMidiMessage =
    "This file seems not to be midi or error with the midiXML created. Try again";
inline constexpr const char* kTooLongMessage = "Sobrepasada la durada";

}  // namespace tap
