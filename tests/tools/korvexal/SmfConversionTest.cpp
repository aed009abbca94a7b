// MIDI bytes in, MidiXML text out: golden files, refused files, the SMPTE time base and the
// text of names as the reader will see it.
#include <gtest/gtest.h>

#include "ReaderRules.h"
#include "SmfFixtures.h"
#include "formats/MidiXmlFormat.h"
#include "tools/korvexal/MidiXmlWriter.h"
#include "tools/korvexal/SmfParser.h"

namespace tap::smftest {
namespace {

// A parse failure is recorded as a test failure carrying the parser's error, and it yields an
// empty string. The caller's comparison then fails instead of writing from an unset file.
std::string Convert(const Bytes& midi) {
    const SmfParseResult parsed = ParseSmf(midi);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.ok ? ToMidiXml(parsed.file) : std::string();
}

class GoldenConversion : public ::testing::TestWithParam<GoldenCase> {};

// The comparison is byte for byte, so a change in attribute order, spacing, hex case or the
// trailing newline breaks it.
TEST_P(GoldenConversion, GivesExactlyTheExpectedMidiXml) {
    EXPECT_EQ(Convert(GetParam().midi), GetParam().midiXml);
}

// The lambda names each instantiated test after the case's name field. Those names must therefore
// stay unique and be made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SmallFiles, GoldenConversion, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& param) { return std::string(param.param.name); });

class BrokenInput : public ::testing::TestWithParam<BrokenCase> {};

// A refusal needs three things: ok is false, the error contains the case's fragment, and the error
// has no newline, so it stays a single line.
TEST_P(BrokenInput, IsRefusedWithOneLineNamingTheFault) {
    const SmfParseResult parsed = ParseSmf(GetParam().midi);
    EXPECT_FALSE(parsed.ok);
    EXPECT_NE(parsed.error.find(GetParam().why), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenInput, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Sizes run from 0 up to one less than the whole, so every strict prefix is tried, including the
// empty one. The full size is left out because that file is valid.
TEST(BrokenInput, EveryCutOfAValidFileIsRefused) {
    // A file cut anywhere inside its one track chunk claims more bytes than it holds.
    const Bytes whole = Golden("Format0RunningStatusAndBothNoteEnds").midi;
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(ParseSmf(cut).ok) << "cut at " << size;
    }
}

// The valid file is padded with zero bytes to one byte past MaxSmfBytes. The refusal must name the
// size limit, not some fault found inside the bytes.
TEST(BrokenInput, AFileBeyondTheSizeLimitIsRefusedBeforeReading) {
    Bytes huge = Golden("Format0RunningStatusAndBothNoteEnds").midi;
    huge.resize(MaxSmfBytes + 1);
    const SmfParseResult parsed = ParseSmf(huge);
    EXPECT_FALSE(parsed.ok);
    EXPECT_NE(parsed.error.find("larger than"), std::string::npos) << parsed.error;
}

// The bytes are 90 3C CC, then running status 40 CC, then after 0x60 ticks 3C 00. The parser takes
// 0xCC as a velocity because it sits in a data position, not as a new status, so it counts two
// sounding note-ons and one silent one.
TEST(SmfParsing, DataBytesAboveOneHundredTwentySevenDoNotBreakTheRunningStatus) {
    // Some writers put 0xCC in every velocity; the bytes are data by position.
    const std::string text = Convert(Smf(0, 150, {B({0x00, 0x90, 0x3C, 0xCC, 0x00, 0x40, 0xCC, 0x60, 0x3C, 0x00}) + EndOfTrack}));
    const ReaderView view = ReadAsTheReaderDoes(text);
    EXPECT_EQ(view.noteOnsSounding, 2);
    EXPECT_EQ(view.noteOnsSilent, 1);
    EXPECT_NE(text.find("Data=\"40 CC\""), std::string::npos);
}

// The track holds a note-on, then 16 ticks later a running-status 3C 00, and no FF 2F. It still
// parses, with both events and endOfTrack false.
TEST(SmfParsing, ATrackWithoutEndOfTrackKeepsItsEvents) {
    const Bytes midi = Smf(1, 480, {B({0x00, 0x90, 0x3C, 0x40, 0x10, 0x3C, 0x00})});
    const SmfParseResult parsed = ParseSmf(midi);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.file.tracks.size(), 1u);
    EXPECT_FALSE(parsed.file.tracks[0].endOfTrack);
    EXPECT_EQ(parsed.file.tracks[0].events.size(), 2u);
    EXPECT_EQ(parsed.file.tracks[0].events[1].deltaTicks, 16u);
}

// The header announces 5 tracks but only 2 MTrk chunks follow. declaredTrackCount keeps 5, while
// the written TrackCount comes from the chunks actually found.
TEST(SmfParsing, EveryTrackChunkCountsWhateverTheHeaderAnnounces) {
    const Bytes midi = Header(1, 5, 480) + Chunk("MTrk", EndOfTrack) + Chunk("MTrk", EndOfTrack);
    const SmfParseResult parsed = ParseSmf(midi);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.file.declaredTrackCount, 5);
    EXPECT_EQ(parsed.file.tracks.size(), 2u);
    EXPECT_NE(ToMidiXml(parsed.file).find("TrackCount=\"2\""), std::string::npos);
}

// The MThd length is 9. Its first six bytes give format 0, one track and division 96, and the
// three extra bytes are skipped, so the following MTrk is still found.
TEST(SmfParsing, AHeaderLongerThanSixBytesIsReadAndItsRestSkipped) {
    const Bytes midi = Chunk("MThd", Be16(0) + Be16(1) + Be16(96) + B({9, 9, 9})) + Chunk("MTrk", EndOfTrack);
    const SmfParseResult parsed = ParseSmf(midi);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(MidiXmlTicksPerCrotchet(parsed.file), 96);
}

// 200 = 1 × 128 + 72, written as 0x81 0x48. The Data attribute holds the meta type, that length
// and then the payload, while the 200 letters appear unescaped as the element content.
TEST(MidiXmlWriting, LengthsOfLongPayloadsAreWrittenAsVariableLengthQuantities) {
    const Bytes text(200, 'a');
    const Bytes track = B({0x00, 0xFF, 0x01, 0x81, 0x48}) + text + EndOfTrack;  // 200 = 81 48
    const std::string out = Convert(Smf(0, 480, {track}));
    EXPECT_NE(out.find("Type=\"Text\" Data=\"01 81 48 61 61"), std::string::npos);
    EXPECT_NE(out.find(">" + std::string(200, 'a') + "</Event>"), std::string::npos);
}

// A 0x58 meta with a single payload byte is written as a plain Meta event, so the reader never
// takes data bytes 3 and 4 from it.
TEST(MidiXmlWriting, ATimeSignatureTooShortToHoldItsFieldsIsNotOneForTheReader) {
    const std::string out = Convert(Smf(0, 480, {Meta(0x58, B({3})) + EndOfTrack}));
    EXPECT_EQ(out.find("TimeSignature"), std::string::npos);
    EXPECT_NE(out.find("Type=\"Meta\" Data=\"58 01 03\""), std::string::npos);
}

// The high byte of division is the frame rate negated as a signed byte, and the low byte is ticks
// per frame.
struct SmpteCase {
    std::uint16_t division;
    Bytes tempoPayload;  // empty: no tempo event
    int ticksPerCrotchet;
};

class SmpteTimeBase : public ::testing::TestWithParam<SmpteCase> {};

// Index 1 of the output lines is the MidiFile line that follows the XML declaration. Its Ticks
// must equal MidiXmlTicksPerCrotchet. 0xE7 read as a signed byte is -25, so fps is 25. 29 is
// labelled "29.97", and any rate other than 24, 25 or 29 gets "30".
TEST_P(SmpteTimeBase, GivesTicksPerCrotchetFromFramesTicksAndStartTempo) {
    Bytes track;
    if (!GetParam().tempoPayload.empty()) track = Meta(0x51, GetParam().tempoPayload);
    const Bytes midi = Smf(0, GetParam().division, {track + EndOfTrack});
    const SmfParseResult parsed = ParseSmf(midi);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(MidiXmlTicksPerCrotchet(parsed.file), GetParam().ticksPerCrotchet);
    const std::string header = Lines(ToMidiXml(parsed.file))[1];
    EXPECT_EQ(TicksNumber(header), GetParam().ticksPerCrotchet) << header;
    const char* rates[] = {"24", "25", "29.97", "30"};
    const int fps = -static_cast<std::int8_t>(GetParam().division >> 8);
    const std::string rate = rates[fps == 24 ? 0 : fps == 25 ? 1 : fps == 29 ? 2 : 3];
    EXPECT_NE(header.find(" FrameRate=\"" + rate + "\" FrameResolution=\"" +
                          std::to_string(GetParam().division & 0xFF) + "\">"), std::string::npos) << header;
}

INSTANTIATE_TEST_SUITE_P(Table, SmpteTimeBase, ::testing::Values(
    SmpteCase{0xE728, {}, 500},                         // 25 fps x 40, 120 crotchets a minute
    SmpteCase{0xE850, {}, 960},                         // 24 fps x 80
    SmpteCase{0xE250, {}, 1200},                        // 30 fps x 80
    SmpteCase{0xE350, {}, 1199},                        // 29.97 fps x 80 x 0.5 s = 1198.8
    SmpteCase{0xE728, B({0x09, 0x27, 0xC0}), 600},      // 0.6 s a crotchet
    SmpteCase{0xE701, B({0x00, 0x00, 0x01}), 1},        // a microsecond a crotchet: at least 1 tick
    SmpteCase{0xE728, B({0x00, 0x00, 0x00}), 500},      // a tempo of 0 says nothing
    SmpteCase{0xE7FF, B({0xFF, 0xFF, 0xFF}), 106955}));  // longest crotchet: 25 x 255 x 16.777215 s

// The tempo comes 16 ticks into the track, so the half-second default still applies: 1000 ticks a
// second × 0.5 s = 500.
TEST(SmpteTimeBase, TakesTheTempoAtTickZeroNotALaterOne) {
    const Bytes track = B({0x10, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0}) + EndOfTrack;
    const Bytes midi = Smf(0, 0xE728, {track});
    const SmfParseResult parsed = ParseSmf(midi);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(MidiXmlTicksPerCrotchet(parsed.file), 500);
}

// The case's names hold line breaks, "NoteOn", "</Event>", "<TrackChunk" and "Ticks". The reader
// must still see 8 lines, one track, no note-on and 480 ticks. The raw name must unescape to the
// original bytes, no line may hold a CR, and "TrackName" may appear only on the line whose Type
// attribute carries it.
TEST(EscapedNames, ANameCannotAddALineOrAMarkerForTheReader) {
    const GoldenCase evil = Golden("NamesAreEscapedAndCannotSpellAMarker");
    const std::string text = Convert(evil.midi);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 8u);  // declaration, header, track start, 3 events, track end, end
    const ReaderView view = ReadAsTheReaderDoes(text);
    EXPECT_EQ(view.tracks, 1);
    EXPECT_EQ(view.noteOnsSounding + view.noteOnsSilent, 0);
    EXPECT_EQ(view.ticksPerCrotchet, 480);
    ASSERT_EQ(view.trackNames.size(), 1u);
    EXPECT_EQ(UnescapeMidiXmlText(view.trackNames[0]), "Bass\nNoteOn </Event>\r\n<TrackChunk");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\r'), std::string::npos);
        if (!Has(line, "Type=\"TrackName\"")) {
            EXPECT_FALSE(Has(line, "TrackName")) << line;
        }
    }
}

}  // namespace
}  // namespace tap::smftest
