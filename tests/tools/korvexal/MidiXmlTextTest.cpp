// Texts of a MIDI file on their way into MidiXML and back out for the player.
#include <gtest/gtest.h>

#include "SmfFixtures.h"
#include "tools/korvexal/MidiXmlText.h"

namespace tap::smftest {
namespace {

// Each row is checked in both directions. The text must escape to exactly this string, and this
// string must unescape back to exactly the text, so every row is also a round trip.
struct TextCase {
    std::string text;
    std::string escaped;
};

class Escaping : public ::testing::TestWithParam<TextCase> {};

// Unescaping undoes one level only. "&amp;" escapes to "&amp;amp;", and that unescapes back to
// "&amp;", never on to "&".
TEST_P(Escaping, GivesTheExpectedTextAndUnescapesBack) {
    EXPECT_EQ(EscapeMidiXmlText(GetParam().text), GetParam().escaped);
    EXPECT_EQ(UnescapeMidiXmlText(GetParam().escaped), GetParam().text);
}

// A marker word is broken by writing its first letter as a hexadecimal reference (N becomes
// &#x4E;), so "NoteOn" is no longer spelled; lower-case spellings are left as they are. Multi-byte
// UTF-8 passes through, but U+0085, U+2028 and U+2029 become references, as do LF, CR, tab and
// DEL.
INSTANTIATE_TEST_SUITE_P(Table, Escaping, ::testing::Values(
    TextCase{"Piano", "Piano"},
    TextCase{"a<b>c & \"d\"", "a&lt;b&gt;c &amp; &quot;d&quot;"},
    TextCase{"&amp;", "&amp;amp;"},
    TextCase{"one\ntwo\r\tthree\x7F", "one&#xA;two&#xD;&#x9;three&#x7F;"},
    TextCase{"NoteOn NoteOff", "&#x4E;oteOn &#x4E;oteOff"},
    TextCase{"DeltaTimeTicks", "DeltaTime&#x54;icks"},
    TextCase{"MidiFile TrackChunk Event Data TrackName TimeSignature",
             "&#x4D;idiFile &#x54;rackChunk &#x45;vent &#x44;ata &#x54;rackName &#x54;imeSignature"},
    TextCase{"noteon Noteon", "noteon Noteon"},  // the reader's markers are case-sensitive
    TextCase{"Caf\xC3\xA9 \xE8\xB6\x8A\xE5\xBE\x8C", "Caf\xC3\xA9 \xE8\xB6\x8A\xE5\xBE\x8C"},
    TextCase{"a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9", "a&#x85;b&#x2028;c&#x2029;"}));

// Every byte from 1 to 255, followed by a run of marker words, goes through decoding and then
// escaping. Whatever the input, the result must hold no byte below 0x20, no angle bracket and no
// entry of MidiXmlMarkerWords.
TEST(Escaping, LeavesNoControlCharacterAndNoMarkerWhateverTheBytes) {
    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    every += "NoteOnTrackNameTicksData";
    const std::string escaped = EscapeMidiXmlText(DecodeMidiText(Bytes(every.begin(), every.end())));
    for (char c : escaped) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    EXPECT_EQ(escaped.find('<'), std::string::npos);
    EXPECT_EQ(escaped.find('>'), std::string::npos);
    for (std::string_view word : MidiXmlMarkerWords) EXPECT_EQ(escaped.find(word), std::string::npos) << word;
}

struct DecodeCase {
    Bytes bytes;
    std::string utf8;
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, TurnsMidiTextBytesIntoUtf8) {
    EXPECT_EQ(DecodeMidiText(GetParam().bytes), GetParam().utf8);
}

// Valid UTF-8 is kept as it is. Otherwise each byte is read as Latin-1, so C0 80 gives U+00C0
// U+0080. NUL and ESC become U+FFFD (EF BF BD), while tab and newline stay.
INSTANTIATE_TEST_SUITE_P(Table, Decoding, ::testing::Values(
    DecodeCase{Str("Piano"), "Piano"},
    DecodeCase{Str("Caf\xC3\xA9"), "Caf\xC3\xA9"},                 // valid UTF-8 kept
    DecodeCase{Str("Caf\xE9"), "Caf\xC3\xA9"},                     // Latin-1 otherwise
    DecodeCase{B({0xC0, 0x80}), "\xC3\x80\xC2\x80"},               // an overlong form is not UTF-8
    DecodeCase{B({0xED, 0xA0, 0x80}), "\xC3\xAD\xC2\xA0\xC2\x80"},  // nor is a surrogate
    DecodeCase{B({'a', 0x00, 'b', 0x1B, '\t', '\n'}), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\t\n"}));

struct KeptCase {
    std::string text;
};

class UnescapingMalformed : public ::testing::TestWithParam<KeptCase> {};

TEST_P(UnescapingMalformed, KeepsWhatIsNotAReference) {
    EXPECT_EQ(UnescapeMidiXmlText(GetParam().text), GetParam().text);
}

// None of these is a well-formed reference: one lacks its semicolon, some have no digits, and the
// others are zero, a surrogate, a code point above 0x10FFFF, a decimal that overflows, an unknown
// name, a bad hex digit or a lone ampersand. Each must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Table, UnescapingMalformed, ::testing::Values(
    KeptCase{"a & b"}, KeptCase{"&#65"}, KeptCase{"&#;"}, KeptCase{"&#x;"}, KeptCase{"&#0;"},
    KeptCase{"&#xD800;"}, KeptCase{"&#x110000;"}, KeptCase{"&#99999999999999999999;"},
    KeptCase{"&nbsp;"}, KeptCase{"&#x4G;"}, KeptCase{"&"}));

// Covers both x and X, leading zeros, &apos;, and results of one to four UTF-8 bytes: A (1), é
// (2), U+8D8A (3) and U+1F3B9 (4).
TEST(Unescaping, ReadsDecimalAndHexadecimalReferencesOfEveryWidth) {
    EXPECT_EQ(UnescapeMidiXmlText("&#65;&#x42;&#X43;&#x00044;&apos;&#xE9;&#x8D8A;&#x1F3B9;"),
              "ABCD'\xC3\xA9\xE8\xB6\x8A\xF0\x9F\x8E\xB9");
}

}  // namespace
}  // namespace tap::smftest
