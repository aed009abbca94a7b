#pragma once
// Reading the fields of one MidiXML line. Every field sits at a fixed distance from a marker
// word, so a line is read by position, not parsed as XML.
#include <cstdint>
#include <string>
#include <string_view>

namespace tap {

// The number that starts 7 characters after the first "Ticks" of line (after Ticks=" ), read
// as a leading number; 0 when the line has no "Ticks".
double TicksField(std::string_view line);

// Data byte k (1..4): the two characters 6 + 3 (k - 1) after the first "Data" of line, read as
// hexadecimal (their leading hexadecimal digits; 0 when there are none or no "Data").
int DataByte(std::string_view line, int k);
// The same, with the position of the line's first "Data" already found (npos: none).
int DataByteAt(std::string_view line, std::size_t dataAt, int k);

// The text between the first ">" and the first "</" after it (to the end of the line when
// there is no "</"), with its character references resolved; empty without a ">".
std::string EventText(std::string_view line);

// Resolves &lt; &gt; &amp; &quot; &apos; and &#N; / &#xH; (as UTF-8); a reference that is not
// well formed stays as written. Control characters coming from a reference become blanks, so
// a name always stays on its own line of the report.
std::string UnescapeXmlText(std::string_view text);

}  // namespace tap
