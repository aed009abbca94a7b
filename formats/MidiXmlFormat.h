#pragma once
// The MidiXML text, shared by the converter that writes it and the reader that reads it. The
// reader does not parse XML: it looks for marker words anywhere in a line, case-sensitively,
// and takes numbers and bytes at fixed distances from them (docs/midixml.md). The words, the
// distances and the escaping of texts live here only, so writer and reader cannot drift apart.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tap {

// The lines the reader tells apart, each by a marker anywhere in it.
inline constexpr std::string_view kMidiXmlHeader = "<MidiFile";
inline constexpr std::string_view kMidiXmlTrackStart = "<TrackChunk";
inline constexpr std::string_view kMidiXmlTrackEnd = "</TrackChunk>";
inline constexpr std::string_view kMidiXmlEvent = "<Event DeltaTimeTicks";

// The event types the reader acts on, found anywhere in an event line.
inline constexpr std::string_view kMidiXmlTrackName = "TrackName";
inline constexpr std::string_view kMidiXmlTimeSignature = "TimeSignature";
inline constexpr std::string_view kMidiXmlNoteOn = "NoteOn";
inline constexpr std::string_view kMidiXmlNoteOff = "NoteOff";

// Fields. A value follows its name and an equals sign and a double quote. The number of a line
// (the header's ticks per crotchet, an event's delta time) is the value of its first "Ticks";
// an event's bytes are the value of its first "Data": two upper-case hexadecimal digits each,
// one blank apart, so byte k starts 6 + 3 (k - 1) characters after "Data".
inline constexpr std::string_view kMidiXmlTicks = "Ticks";
// Not a marker word: a text cannot hold it, since its quotes are escaped. Data bytes 3..5 hold
// the microseconds per crotchet.
inline constexpr std::string_view kMidiXmlTempo = "Type=\"Tempo\"";
// Likewise; data bytes 3 and 4 hold the sharps (a signed byte: flats below 0) and 1 for minor.
inline constexpr std::string_view kMidiXmlKeySignature = "Type=\"KeySignature\"";
// In the header of a file timed in SMPTE frames.
inline constexpr std::string_view kMidiXmlFrameRate = "FrameRate";
inline constexpr std::string_view kMidiXmlData = "Data";
// Not a marker word either: a text's quotes are escaped, so no text holds it with its quote.
inline constexpr std::string_view kMidiXmlChannel = "Channel=\"";
inline constexpr std::string_view kMidiXmlValueStart = "=\"";
inline constexpr std::size_t kMidiXmlDataByteStride = 3;
// A text event carries its text as the element's content: between the line's first ">" and
// the first "</" after it.
inline constexpr std::string_view kMidiXmlTextStart = ">";
inline constexpr std::string_view kMidiXmlTextEnd = "</";

// An event line's delta time is its first "Ticks": the event marker ends with that word.
static_assert(kMidiXmlEvent.ends_with(kMidiXmlTicks));

// The words an escaped text never spells: every marker and field name above holds one of them.
inline constexpr std::string_view kMidiXmlMarkerWords[] = {
    "MidiFile", "TrackChunk", "Event", "Ticks", "Data",
    "TrackName", "TimeSignature", "NoteOn", "NoteOff",
};

// ---- reading a line -----------------------------------------------------------------------------

inline bool MidiXmlLineHas(std::string_view line, std::string_view marker) {
    return line.find(marker) != std::string_view::npos;
}

// Whether line holds "NoteOn" and "NoteOff" anywhere, in one walk over its "Note"s.
void MidiXmlNoteMarkers(std::string_view line, bool& noteOn, bool& noteOff);

// The number of the line as written: from 7 characters after its first "Ticks" (after Ticks=" )
// to the next double quote or the end of the line; nothing when the line has no "Ticks". The
// reader reads it with the strict field rule (score/StrictNumber).
std::optional<std::string_view> MidiXmlTicksText(std::string_view line);

// The bytes of an event as written: between Data=" and the next double quote (to the end of the
// line without one); nothing when the line has no "Data".
std::optional<std::string_view> MidiXmlDataText(std::string_view line);
// Whether bytes is a row of bytes as the converter writes them: two hexadecimal digits each,
// one blank apart. The reader refuses an event whose bytes are not, rather than read another
// value from them.
bool IsMidiXmlByteRow(std::string_view bytes);

// A channel message's channel as written (1 to 16 in the converter's output), between
// Channel=" and the next double quote; nothing when the line names none.
std::optional<std::string_view> MidiXmlChannelText(std::string_view line);

// Data byte k (1..4): the two characters 6 + 3 (k - 1) after the first "Data" of line, read as
// hexadecimal (their leading hexadecimal digits; 0 when there are none or no "Data").
int MidiXmlDataByte(std::string_view line, int k);
// The same, with the position of the line's first "Data" already found (npos: none).
int MidiXmlDataByteAt(std::string_view line, std::size_t dataAt, int k);

// The content of a text event as written: between the first ">" and the first "</" after it
// (to the end of the line when there is no "</"); empty without a ">".
std::string_view MidiXmlRawEventText(std::string_view line);
// The same as the reader shows it: ShownMidiXmlText of the raw content.
std::string MidiXmlEventText(std::string_view line);

// ---- texts ----------------------------------------------------------------------------------------
// Names and texts of a MIDI file are outside input: once escaped they can neither end a line nor
// spell a word the reader looks for, so a track called "NoteOn" cannot turn its own line into a
// note.

// Appends text (UTF-8) escaped for the content of a MidiXML element: & < > " as entities; tab,
// line feed, carriage return, DEL, the C1 controls and the Unicode line and paragraph
// separators as numeric character references; other control characters as U+FFFD; every
// marker word broken by a character reference of its first letter. The result holds no byte
// below 0x20 and no raw line break of any kind.
void AppendEscapedMidiXmlText(std::string& out, std::string_view text);
std::string EscapeMidiXmlText(std::string_view text);

// The inverse of EscapeMidiXmlText: &lt; &gt; &amp; &quot; &apos; and decimal or hexadecimal
// character references (&#N; &#xH;, at most 8 digits) become the characters they stand for, as
// UTF-8. A reference that is malformed, names no character (0, a surrogate, beyond U+10FFFF)
// or an unknown entity stays as written; what a reference gives is never read again.
std::string UnescapeMidiXmlText(std::string_view text);

// The text as the reader shows it (report, title): as UnescapeMidiXmlText, except that a
// reference to a control character (below U+0020, or DEL) gives a blank, so a name always stays
// on its own line of the report.
std::string ShownMidiXmlText(std::string_view text);

}  // namespace tap
