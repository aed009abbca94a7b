#pragma once
// The texts of a MIDI file (names, lyrics, markers) as the converter reads them. How they are
// then written into MidiXML is the format's business (formats/MidiXmlFormat.h).
#include <cstdint>
#include <span>
#include <string>

namespace tap {

// The bytes of a MIDI text event as UTF-8. A MIDI file does not say how its texts are encoded:
// bytes that form valid UTF-8 are kept as such, anything else is read as Latin-1, one
// character per byte. Control characters other than tab, line feed and carriage return become
// U+FFFD, since nothing a player reads needs them.
std::string DecodeMidiText(std::span<const std::uint8_t> bytes);

}  // namespace tap
