// Texts of a MIDI file on their way into MidiXML: decoded as the file holds them, then escaped
// so that no byte of them can break the reader's lines.
#include <gtest/gtest.h>

#include "SmfFixtures.h"
#include "formats/MidiXmlFormat.h"
#include "tools/korvexal/MidiText.h"

namespace tap::smftest {
namespace {

TEST(Escaping, LeavesNoControlCharacterAndNoMarkerWhateverTheBytes) {
    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    every += "NoteOnTrackNameTicksData";
    const std::string escaped = EscapeMidiXmlText(DecodeMidiText(Bytes(every.begin(), every.end())));
    for (char c : escaped) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    EXPECT_EQ(escaped.find('<'), std::string::npos);
    EXPECT_EQ(escaped.find('>'), std::string::npos);
    for (std::string_view word : kMidiXmlMarkerWords) EXPECT_EQ(escaped.find(word), std::string::npos) << word;
}

struct DecodeCase {
    Bytes bytes;
    std::string utf8;
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, TurnsMidiTextBytesIntoUtf8) {
    EXPECT_EQ(DecodeMidiText(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Table, Decoding, ::testing::Values(
    DecodeCase{Str("Piano"), "Piano"},
    DecodeCase{Str("Caf\xC3\xA9"), "Caf\xC3\xA9"},                 // valid UTF-8 kept
    DecodeCase{Str("Caf\xE9"), "Caf\xC3\xA9"},                     // Latin-1 otherwise
    DecodeCase{B({0xC0, 0x80}), "\xC3\x80\xC2\x80"},               // an overlong form is not UTF-8
    DecodeCase{B({0xED, 0xA0, 0x80}), "\xC3\xAD\xC2\xA0\xC2\x80"},  // nor is a surrogate
    DecodeCase{B({'a', 0x00, 'b', 0x1B, '\t', '\n'}), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\t\n"}));

}  // namespace
}  // namespace tap::smftest
