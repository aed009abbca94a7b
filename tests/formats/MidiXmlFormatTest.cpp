// The MidiXML format on its own: the fields of a line, the markers, and the texts escaped for
// the writer and unescaped for the reader.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/MidiXmlFormat.h"

namespace tap {
namespace {

// ---- fields ----------------------------------------------------------------------------------------

struct FieldCase {
    // The line under test, with the texts and bytes the readers must find in it.
    const char* line;
    // nullptr means the line has no Ticks field.
    const char* ticks;    // the text of the number after the first "Ticks"; nullptr for none
    const char* channel;  // the channel's text; nullptr for none
    // The data bytes 1 to 4 that MidiXmlDataByte must return; 0 where a byte is missing or
    // unreadable.
    std::vector<int> dataBytes;  // bytes 1..4
};

// Both overloads turn a possibly absent text into an optional std::string, so expected and actual
// values compare directly.
std::optional<std::string> Text(const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; }
std::optional<std::string> Text(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

class LineFields : public ::testing::TestWithParam<FieldCase> {};

// Each field is found by its name; byte k is the k-th pair of the Data value.
TEST_P(LineFields, AreReadAtTheirDistanceFromTheFirstTicksAndData) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(Text(MidiXmlTicksText(c.line)), Text(c.ticks));
    EXPECT_EQ(Text(MidiXmlChannelText(c.line)), Text(c.channel));
    std::vector<int> bytes;
    for (int k = 1; k <= 4; ++k) bytes.push_back(MidiXmlDataByte(c.line, k));
    EXPECT_EQ(bytes, c.dataBytes);
}

// The Ticks value runs to its closing quote or to the line's end, without a trailing CR. The
// channel text is returned as written, so "-5" passes unchanged. Only the first Ticks and the
// first Data count. In "GG 1", the unreadable first byte gives 0 and the second gives 1.
INSTANTIATE_TEST_SUITE_P(Table, LineFields, ::testing::Values(
    FieldCase{"<MidiFile Format=\"1\" Ticks=\"480\">", "480", nullptr, {0, 0, 0, 0}},
    FieldCase{"<Event DeltaTimeTicks=\"96\" Type=\"NoteOn\" Channel=\"16\" Data=\"3C 40\"/>", "96", "16", {0x3C, 0x40, 0, 0}},
    FieldCase{"<Event DeltaTimeTicks=\"0\" Type=\"ChannelPressure\" Channel=\"-5\" Data=\"40\"/>", "0", "-5", {0x40, 0, 0, 0}},
    FieldCase{"<Event DeltaTimeTicks=\"0\" Type=\"TimeSignature\" Data=\"58 04 06 03 18 08\"/>", "0", nullptr, {0x58, 4, 6, 3}},
    FieldCase{"Data=\"3c 4\" Ticks=\" 12x\r", " 12x", nullptr, {0x3C, 4, 0, 0}},  // lower case; one digit; to the line's end
    FieldCase{"Ticks=\"7\" and Ticks=\"8\" Data=\"01\" Data=\"02\"", "7", nullptr, {1, 0, 0, 0}},  // the first of each
    FieldCase{"Ticks=\"", "", nullptr, {0, 0, 0, 0}},                             // a word without a value
    FieldCase{"Ticks", "", nullptr, {0, 0, 0, 0}},                                  // nor its quote
    FieldCase{"no fields at all", nullptr, nullptr, {0, 0, 0, 0}},
    FieldCase{"Data=\"GG 1", nullptr, nullptr, {0, 1, 0, 0}}));

// A row is pairs of two hex digits, in either case, with single blanks between them. An empty
// value is a valid row, while a doubled blank, a missing blank, a trailing blank or a single digit
// is not.
TEST(LineFields, TheBytesOfAnEventAreTwoHexadecimalDigitsEachOneBlankApart) {
    const struct {
        const char* line;
        const char* data;  // nullptr: no Data
        bool row;
    } cases[] = {
        {"<Event DeltaTimeTicks=\"0\" Type=\"NoteOn\" Channel=\"1\" Data=\"3C 40\"/>", "3C 40", true},
        {"Data=\"58 04 06 03 18 08\"/>", "58 04 06 03 18 08", true},
        {"Data=\"3c 4f\"", "3c 4f", true},  // lower case is as good
        {"Data=\"\"", "", true},
        {"Data=\"3C GG\"", "3C GG", false},
        {"Data=\"3c 4\"", "3c 4", false},  // one digit
        {"Data=\"3C  40\"", "3C  40", false},
        {"Data=\"3C40\"", "3C40", false},
        {"Data=\"3C \"", "3C ", false},
        {"Data=\"-5\"", "-5", false},
        {"Data=\"3C 40", "3C 40", true},  // to the line's end
        {"no bytes at all", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The Data text is taken first; the row test is then applied to exactly that text.
        const std::optional<std::string_view> data = MidiXmlDataText(c.line);
        ASSERT_EQ(data.has_value(), c.data != nullptr);
        if (!data) continue;
        EXPECT_EQ(*data, c.data);
        EXPECT_EQ(IsMidiXmlByteRow(*data), c.row);
    }
}

struct TextCase {
    const char* line;
    const char* raw;
};

// The raw text starts after the line's first ">" and stops at the end tag that follows. In "no tag
// at all</Event>", the first ">" closes the end tag itself, so the text is empty.
TEST(LineFields, TheTextOfAnEventRunsFromTheFirstCloseOfATagToTheNextEndTag) {
    const TextCase cases[] = {
        {"<Event Type=\"TrackName\" Data=\"03 02 41 42\">AB</Event>", "AB"},
        {"<Event Type=\"TrackName\">A&lt;B</Event> tail </x>", "A&lt;B"},
        {"<Event Type=\"TrackName\">no end tag", "no end tag"},
        {"</early> <Event>late</Event>", " <Event>late"},  // the first ">" counts
        {"no tag at all</Event>", ""},
        {"<Event/>", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(MidiXmlRawEventText(c.line), c.raw) << c.line;
    // MidiXmlEventText resolves references and blanks the control characters they give. Here &#x9;
    // and &#10; each become a blank, which yields "Note On &  ".
    EXPECT_EQ(MidiXmlEventText("<E>&#78;ote&#x9;On &amp; &#10;</E>"), "Note On &  ");
}

struct NoteMarkerCase {
    const char* line;
    bool noteOn, noteOff;
};

// The markers are case-sensitive substrings found anywhere in the line, so "NoteNoteOn" holds
// NoteOn, while "Note On" and "noteon" do not.
TEST(LineFields, NoteOnAndNoteOffAreFoundAnywhereInALine) {
    const NoteMarkerCase cases[] = {
        {"Type=\"NoteOn\"", true, false},  {"Type=\"NoteOff\"", false, true},
        {"NoteOff NoteOn", true, true},    {"Note On noteon NOTEOFF", false, false},
        {"NoteNoteOn", true, false},       {"", false, false},
    };
    for (const NoteMarkerCase& c : cases) {
        bool on = false, off = false;
        MidiXmlNoteMarkers(c.line, on, off);
        EXPECT_EQ(on, c.noteOn) << c.line;
        EXPECT_EQ(off, c.noteOff) << c.line;
    }
}

// Each marker and field name must contain one of kMidiXmlMarkerWords. Its escaped form must no
// longer contain the marker, and unescaping must give the marker back.
TEST(Markers, EveryMarkerAndFieldNameHoldsAWordThatEscapedTextNeverSpells) {
    for (std::string_view marker : {kMidiXmlHeader, kMidiXmlTrackStart, kMidiXmlTrackEnd, kMidiXmlEvent, kMidiXmlTrackName,
                                    kMidiXmlTimeSignature, kMidiXmlNoteOn, kMidiXmlNoteOff, kMidiXmlTicks, kMidiXmlData}) {
        bool guarded = false;
        for (std::string_view word : kMidiXmlMarkerWords) guarded = guarded || marker.find(word) != std::string_view::npos;
        EXPECT_TRUE(guarded) << marker;
        const std::string escaped = EscapeMidiXmlText(marker);
        EXPECT_EQ(escaped.find(marker), std::string::npos) << escaped;
        EXPECT_EQ(UnescapeMidiXmlText(escaped), marker);
    }
}

// ---- escaping and unescaping --------------------------------------------------------------------

struct EscapeCase {
    std::string text;
    std::string escaped;
};

class Escaping : public ::testing::TestWithParam<EscapeCase> {};

// Escaping must give the expected text, and unescaping that text must give the original back.
TEST_P(Escaping, GivesTheExpectedTextAndUnescapesBack) {
    EXPECT_EQ(EscapeMidiXmlText(GetParam().text), GetParam().escaped);
    EXPECT_EQ(UnescapeMidiXmlText(GetParam().escaped), GetParam().text);
}

// A marker word is broken by writing its first letter as a hex reference, so "NoteOn" becomes
// "&#x4E;oteOn". Other UTF-8 passes untouched, except NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR,
// which are written as references.
INSTANTIATE_TEST_SUITE_P(Table, Escaping, ::testing::Values(
    EscapeCase{"Piano", "Piano"},
    EscapeCase{"a<b>c & \"d\"", "a&lt;b&gt;c &amp; &quot;d&quot;"},
    EscapeCase{"&amp;", "&amp;amp;"},
    EscapeCase{"one\ntwo\r\tthree\x7F", "one&#xA;two&#xD;&#x9;three&#x7F;"},
    EscapeCase{"NoteOn NoteOff", "&#x4E;oteOn &#x4E;oteOff"},
    EscapeCase{"DeltaTimeTicks", "DeltaTime&#x54;icks"},
    EscapeCase{"MidiFile TrackChunk Event Data TrackName TimeSignature",
               "&#x4D;idiFile &#x54;rackChunk &#x45;vent &#x44;ata &#x54;rackName &#x54;imeSignature"},
    EscapeCase{"noteon Noteon", "noteon Noteon"},  // the reader's markers are case-sensitive
    EscapeCase{"Caf\xC3\xA9 \xE8\xB6\x8A\xE5\xBE\x8C", "Caf\xC3\xA9 \xE8\xB6\x8A\xE5\xBE\x8C"},
    EscapeCase{"a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9", "a&#x85;b&#x2028;c&#x2029;"}));

class UnescapingMalformed : public ::testing::TestWithParam<std::string> {};

TEST_P(UnescapingMalformed, KeepsWhatIsNotAReference) {
    EXPECT_EQ(UnescapeMidiXmlText(GetParam()), GetParam());
    // What is not a well-formed reference is kept as written, both by the unescaper and in the
    // shown text.
    EXPECT_EQ(ShownMidiXmlText(GetParam()), GetParam());
}

// Missing semicolons, zero, surrogates, values beyond 10FFFF, overflowing digits and unknown names
// are all kept. "&#000000065;" is kept as well, although "&#x00044;" below is read.
INSTANTIATE_TEST_SUITE_P(Table, UnescapingMalformed, ::testing::Values(
    "a & b", "&#65", "&#;", "&#x;", "&#0;", "&#xD800;", "&#x110000;", "&#99999999999999999999;", "&nbsp;",
    "&#x4G;", "&", "&unknown; & &#; &#xZZ; &#99999999;", "&#000000065;"));

// Decimal and hex references, with either x or X, are read, along with named entities such as
// &apos;. Values of one to four UTF-8 bytes come out as their UTF-8 encoding.
TEST(Unescaping, ReadsDecimalAndHexadecimalReferencesOfEveryWidth) {
    EXPECT_EQ(UnescapeMidiXmlText("&#65;&#x42;&#X43;&#x00044;&apos;&#xE9;&#x8D8A;&#x1F3B9;"),
              "ABCD'\xC3\xA9\xE8\xB6\x8A\xF0\x9F\x8E\xB9");
}

// References are resolved in one pass, so "&amp;lt;" gives "&lt;" and not "<".
TEST(Unescaping, ResolvesEachReferenceOnce) {
    EXPECT_EQ(UnescapeMidiXmlText("&amp;lt;"), "&lt;");
    EXPECT_EQ(ShownMidiXmlText("&amp;#10;"), "&#10;");
}

struct ShownCase {
    const char* escaped;
    const char* shown;
};

// In the shown text, an ASCII control character that comes from a reference becomes a blank,
// including a line break. A raw tab is left alone, and so is anything beyond ASCII.
TEST(Unescaping, TheShownTextTurnsEveryReferencedControlCharacterIntoABlank) {
    const ShownCase cases[] = {
        {"a &lt;b&gt; &amp; &apos;c&apos;", "a <b> & 'c'"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"line&#10;break&#13;", "line break "},  // never a line break inside a name
        {"&#x9;&#x1;&#x1F;&#x7F;", "    "},
        {"&#x85;&#x2028;", "\xC2\x85\xE2\x80\xA8"},  // beyond ASCII nothing is blanked
        {"raw\ttab", "raw\ttab"},                   // only what a reference gives
    };
    for (const ShownCase& c : cases) EXPECT_EQ(ShownMidiXmlText(c.escaped), c.shown) << c.escaped;
}

}  // namespace
}  // namespace tap
