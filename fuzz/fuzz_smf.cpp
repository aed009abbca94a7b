// Any bytes into the MIDI file parser and the MidiXML writer. Besides what the sanitizers catch,
// the text written must keep the reader's line structure: one line per event, markers only
// where the writer puts them, and every text giving back what the file held.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/MidiXmlFormat.h"
#include "tools/korvexal/MidiText.h"
#include "tools/korvexal/MidiXmlWriter.h"
#include "tools/korvexal/SmfParser.h"

namespace {

// On a failed check, writes the check's name and the offending line to standard error, then aborts
// so the fuzzer records the input as a crash. Without a line, only an empty line is printed after
// the name.
void Require(bool condition, const char* what, std::string_view line = {}) {
    if (condition) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

bool Has(std::string_view line, std::string_view word) { return line.find(word) != std::string_view::npos; }

// Checks one written event line against the parsed event it came from. The checks mirror the fixed
// positions and first matches the MidiXML reader relies on, so a line that passes here is read the
// way it was written.
void CheckEventLine(std::string_view line, const tap::SmfEvent& event, const tap::SmfFile& file) {
    const std::string_view type = tap::MidiXmlTypeName(event);
    Require(line.starts_with("<Event DeltaTimeTicks=\""), "event line start", line);
    // 16 is the length of "<Event DeltaTime", so the first "Ticks" must belong to the delta-time
    // attribute.
    Require(line.find("Ticks") == 16, "first Ticks is the delta time", line);
    // The first "Data" in the line must be the attribute's own name. A reader that searches for
    // "Data" then cannot land inside a type name or an event text.
    Require(line.find("Data") == line.find(" Data=\"") + 1, "first Data is the data bytes", line);
    for (std::string_view marker : {tap::kMidiXmlTrackName, tap::kMidiXmlTimeSignature, tap::kMidiXmlNoteOn, tap::kMidiXmlNoteOff,
                                    tap::kMidiXmlHeader, tap::kMidiXmlTrackStart, tap::kMidiXmlTrackEnd}) {
        // Each marker word may appear only in the event whose type name it is. An escaped text
        // that still held a marker word would make the reader take the line for another kind of
        // event.
        Require(Has(line, marker) == (type == marker), "a marker outside its own event", line);
    }
    // Tabs, carriage returns and line feeds must all be escaped, or one event could spill over two
    // lines.
    for (char c : line) Require(static_cast<unsigned char>(c) >= 0x20, "control character", line);
    const auto payload = file.Data(event);
    // Meta types 1 to 0x0F carry text. Their element content runs from the first '>' to the first
    // "</", and that one closing tag must end the line.
    if (event.kind == tap::SmfEventKind::Meta && event.metaType >= 1 && event.metaType <= 0x0F) {
        const auto open = line.find('>');
        const auto close = line.find("</");
        Require(open != std::string_view::npos && close != std::string_view::npos && open < close, "text element", line);
        Require(line.substr(close) == "</Event>", "one closing tag", line);
        Require(tap::UnescapeMidiXmlText(line.substr(open + 1, close - open - 1)) == tap::DecodeMidiText(payload),
                "text does not come back", line);
        // The reader's own text extraction must pick out exactly the span checked above.
        Require(tap::MidiXmlRawEventText(line) == line.substr(open + 1, close - open - 1), "the reader takes another text", line);
        Require(tap::MidiXmlEventText(line).find_first_of("\r\n") == std::string::npos, "a shown text breaks its line", line);
    }
    if (type == "NoteOn" || type == "NoteOff" || type == "TimeSignature") {
        // The reader's fixed positions: byte k at 6 + 3 (k - 1) after "Data".
        const std::size_t data = line.find("Data");
        const std::size_t first = type == "TimeSignature" ? 2 : 0;
        // Upper-case hex digits, as the reader expects them.
        static constexpr char digits[] = "0123456789ABCDEF";
        for (std::size_t k = 0; k < 2; ++k) {
            const std::uint8_t b = payload[k];
            const std::size_t at = data + 6 + 3 * (first + k);
            // The size test comes first, so a short line fails the check instead of being read
            // past its end.
            Require(at + 2 <= line.size() && line[at] == digits[b >> 4] && line[at + 1] == digits[b & 15], "data byte position", line);
            Require(tap::MidiXmlDataByte(line, static_cast<int>(first + k + 1)) == b, "the reader takes another byte", line);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The texts alone: escaping and unescaping give the decoded text back.
    const std::string decoded = tap::DecodeMidiText({data, size < 64 ? size : 64});
    Require(tap::UnescapeMidiXmlText(tap::EscapeMidiXmlText(decoded)) == decoded, "escape round trip");

    const tap::SmfParseResult parsed = tap::ParseSmf({data, size});
    if (!parsed.ok) {
        // A rejected file must still explain itself, in a single line with no line break.
        Require(!parsed.error.empty() && parsed.error.find('\n') == std::string::npos, "one-line error", parsed.error);
        return 0;
    }
    std::string text;  // grown piece by piece: a large reserve per input would slow every run
    tap::WriteMidiXml(parsed.file, [&text](std::string_view piece) {
        text += piece;
        return true;
    });
    std::string_view rest = text;
    // Every line, the last included, must end in '\n'. A text with a cut-off last line therefore
    // fails here.
    auto nextLine = [&rest]() {
        const auto end = rest.find('\n');
        Require(end != std::string_view::npos, "text ends with a line break");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return line;
    };
    // The XML declaration's content is not checked.
    nextLine();  // XML declaration
    Require(Has(nextLine(), "<MidiFile"), "header line");
    // The layout must match the parsed file exactly: a start line per track, then one line per
    // event in order, then the track's end line.
    for (const tap::SmfTrack& track : parsed.file.tracks) {
        Require(Has(nextLine(), "<TrackChunk"), "track start");
        for (const tap::SmfEvent& event : track.events) CheckEventLine(nextLine(), event, parsed.file);
        Require(Has(nextLine(), "</TrackChunk>"), "track end");
    }
    // Nothing may follow the closing tag.
    Require(nextLine() == "</MidiFile>" && rest.empty(), "end of the text");
    return 0;
}
