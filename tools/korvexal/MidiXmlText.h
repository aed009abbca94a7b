#pragma once
// Text inside a MidiXML file. Names and texts of a MIDI file are outside input: once escaped
// they can neither end a line nor spell a word the line-oriented MidiXML reader looks for, so a
// track called "NoteOn" cannot turn its own line into a note. The reader calls
// UnescapeMidiXmlText to show such a text as the MIDI file holds it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tap {

// The words the MidiXML reader finds anywhere in a line, case-sensitively. Escaped text never
// contains one of them: the first letter of each occurrence becomes a character reference.
inline constexpr std::string_view MidiXmlMarkerWords[] = {
    "MidiFile", "TrackChunk", "Event", "Ticks", "Data",
    "TrackName", "TimeSignature", "NoteOn", "NoteOff",
};

// The bytes of a MIDI text event as UTF-8. A MIDI file does not say how its texts are encoded:
// bytes that form valid UTF-8 are kept as such, anything else is read as Latin-1, one
// character per byte. Control characters other than tab, line feed and carriage return become
// U+FFFD, since nothing a player reads needs them.
std::string DecodeMidiText(std::span<const std::uint8_t> bytes);

// Appends text (UTF-8) escaped for the content of a MidiXML element: & < > " as entities; tab,
// line feed, carriage return, DEL, the C1 controls and the Unicode line and paragraph
// separators as numeric character references; other control characters as U+FFFD; every
// marker word broken by a character reference. The result holds no byte below 0x20 and no
// raw line break of any kind.
void AppendEscapedMidiXmlText(std::string& out, std::string_view text);
std::string EscapeMidiXmlText(std::string_view text);

// The inverse of EscapeMidiXmlText: the five XML entities and decimal or hexadecimal character
// references become the characters they stand for (as UTF-8). A reference that is malformed,
// names no character (0, a surrogate, beyond U+10FFFF) or an unknown entity is kept as written.
std::string UnescapeMidiXmlText(std::string_view text);

}  // namespace tap
