// Names from a MIDI file through the converter's writer into the reader: whatever a name holds,
// it comes back as the reader has always shown it, on its own line of the report, and never
// adds a line, a track or a note.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "import/midixml/MidiXmlReader.h"
#include "tools/korvexal/MidiXmlWriter.h"
#include "tools/korvexal/SmfParser.h"

namespace tap {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each int is cut to its low byte, so callers can list bytes such as 0xFF alongside characters and
// small numbers.
void Append(Bytes& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}

// Writes value as a MIDI variable-length quantity: seven bits per byte, most significant group
// first, with the top bit set on every byte but the last. For 480 the groups are 0x60 then 0x03,
// written as 0x83 0x60. Zero still gives one byte because the loop body runs at least once.
void AppendQuantity(Bytes& out, std::size_t value) {
    Bytes groups;
    do {
        groups.push_back(static_cast<std::uint8_t>(value & 0x7F));
        value >>= 7;
    } while (value != 0);
    // Counts down from the highest group to 1, leaving groups[0] for the final byte, which has no
    // top bit.
    for (std::size_t i = groups.size(); i-- > 1;) out.push_back(groups[i] | 0x80);
    out.push_back(groups[0]);
}

// A meta event at delta zero: FF, the type, the text's length as a quantity, then the raw bytes
// unchanged, so an empty name gives a single length byte of 0.
void AppendText(Bytes& out, int metaType, const std::string& text) {
    Append(out, {0x00, 0xFF, metaType});
    AppendQuantity(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// A format-0 file at 480 ticks per crotchet: the name as track name and as a lyric, then one
// crotchet C4.
Bytes OneNoteFile(const std::string& name) {
    Bytes track;
    // Type 3 is the track name and type 5 a lyric, so each name passes through the writer twice.
    AppendText(track, 0x03, name);
    AppendText(track, 0x05, name);
    // Note on for key 0x3C; after 480 ticks (0x83 0x60), its note off; then end of track.
    Append(track, {0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00});
    Bytes file;
    // Header chunk: length 6, format 0, one track, 0x01E0 = 480 ticks per crotchet, then the track
    // chunk tag.
    Append(file, {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'});
    // The track's length as four bytes, most significant first.
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(track.size() >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

struct NameCase {
    const char* what;
    std::string name;   // the bytes of the MIDI file
    std::string shown;  // the title and report line the reader gives

    // Makes gtest show only the case's label when it fails, not the raw bytes of the name.
    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }
};

class HostileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(HostileNames, ComeBackAsTheReaderShowsThemWithoutBreakingALineOrAddingANote) {
    const NameCase& c = GetParam();
    const Bytes midi = OneNoteFile(c.name);
    const SmfParseResult parsed = ParseSmf(midi);
    // Stops the case here if the parser rejected the bytes, showing its reason.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const std::string text = ToMidiXml(parsed.file);
    // Declaration, header, track start, two texts, two note events, end of track, track end, end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10) << text;
    // With the count of ten, this checks that no line break in a name reaches the writer's output
    // as a raw break.
    EXPECT_EQ(text.find('\r'), std::string::npos);

    std::istringstream file(text);
    MidiXmlOptions options;
    options.FitxerMidi = "names.midxml";
    const MidiXmlResult r = ReadMidiXml(file, options);
    ASSERT_TRUE(r.read);
    EXPECT_EQ(r.Title, c.shown);
    EXPECT_EQ(r.report, c.shown + "\r\nBar: 1 Duration of the bar = 4\r\nNumber of tracks/voices: 1\r\nMeasures: 1\r\n");
    EXPECT_EQ(DiagnosticTexts(r.diagnostics), std::vector<std::string>{});
    EXPECT_EQ(r.score.VoiceCount, 1);
    // One slot in the right hand, none in the left.
    EXPECT_EQ(r.score.SlotCount, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(r.score.SlotNotesOn(kRightHand, 1), "Cn4-11");
    EXPECT_EQ(r.score.SlotNotesOff(kRightHand, 1), "Cn4");
    EXPECT_EQ(r.score.LastBar, 1);
}

// Only the tab, line break, delete, other control character and Latin-1 rows expect shown text
// that differs from the name they give.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileNames,
    ::testing::Values(
        NameCase{"plain", "Piano", "Piano"},
        NameCase{"a note marker", "NoteOn", "NoteOn"},
        NameCase{"both note markers", "NoteOff NoteOn Data=\"3C 40\"", "NoteOff NoteOn Data=\"3C 40\""},
        NameCase{"a ticks field", "Ticks=\"999999\"", "Ticks=\"999999\""},
        NameCase{"a header", "<MidiFile Ticks=\"1\">", "<MidiFile Ticks=\"1\">"},
        NameCase{"an event and a time signature", "<Event DeltaTimeTicks=\"5\" TimeSignature",
                 "<Event DeltaTimeTicks=\"5\" TimeSignature"},
        NameCase{"a track's end and start", "</TrackChunk><TrackChunk>", "</TrackChunk><TrackChunk>"},
        NameCase{"an ampersand", "Flute & Oboe", "Flute & Oboe"},
        NameCase{"angle brackets", "<b> a < b > c", "<b> a < b > c"},
        NameCase{"the end of the element", "x</Event>y", "x</Event>y"},
        NameCase{"quotes", "say \"hi\" 'there'", "say \"hi\" 'there'"},
        NameCase{"a tab", "left\tright", "left right"},
        NameCase{"a carriage return", "one\rtwo", "one two"},
        NameCase{"a line feed", "one\ntwo", "one two"},
        NameCase{"a line break and a marker", "Bass\r\nNoteOn", "Bass  NoteOn"},
        NameCase{"a delete", "a\x7F" "b", "a b"},
        NameCase{"another control character", "a\x01" "b", "a\xEF\xBF\xBD" "b"},
        NameCase{"UTF-8", "Caf\xC3\xA9 \xE8\xB6\x8A\xE5\xBE\x8C \xF0\x9F\x8E\xB9", "Caf\xC3\xA9 \xE8\xB6\x8A\xE5\xBE\x8C \xF0\x9F\x8E\xB9"},
        NameCase{"Latin-1", "Caf\xE9", "Caf\xC3\xA9"},
        NameCase{"a Unicode line separator", "a\xE2\x80\xA8" "b", "a\xE2\x80\xA8" "b"},
        NameCase{"what looks like a reference", "&#x4E;oteOn &lt;", "&#x4E;oteOn &lt;"},
        NameCase{"nothing", "", ""}),
    [](const auto& testInfo) {
        // gtest accepts only letters, digits and underscores in a case name, so every other
        // character becomes '_': "a track's end and start" gives "a_track_s_end_and_start". The
        // cast to unsigned char keeps isalnum from receiving a negative value.
        std::string name = testInfo.param.what;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

}  // namespace
}  // namespace tap
