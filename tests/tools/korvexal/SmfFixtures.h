/*
 * Builds Standard MIDI Files byte by byte. B and Str make byte vectors, operator+ joins them, Be16
 * and Be32 write big-endian numbers, Chunk prefixes a body with its id and 32-bit length, and
 * Header and Smf assemble an MThd chunk followed by MTrk chunks. GoldenCases pairs small built
 * files with the exact MidiXML each must produce, and BrokenCases pairs malformed files with a
 * fragment of the error each must be refused with. Golden picks one golden case by name, and each
 * list is rebuilt on every call.
 */
#pragma once
// Small MIDI files built byte by byte, with the MidiXML text each must give, and broken files
// that must be refused. The converter's tests check them; the fuzzer starts from them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tap::smftest {

using Bytes = std::vector<std::uint8_t>;

// Each int is cut to its low 8 bits by the cast, so tables can be written with plain ints; 0x1FF
// gives 0xFF, and -1 also gives 0xFF.
inline Bytes B(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// The bytes of the text are taken as they are, with no terminator added, so embedded \n, \r or
// high bytes such as \xE9 survive.
inline Bytes Str(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The left operand is taken by value and b is appended to it, so each link of a chain such as a +
// b + c copies the running result once.
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The most significant byte comes first: 200 gives 00 00 00 C8. Be16 keeps only the low 16 bits,
// so 0x12345 gives 23 45.
inline Bytes Be32(std::uint32_t v) { return B({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)}); }
inline Bytes Be16(std::uint32_t v) { return B({int((v >> 8) & 0xFF), int(v & 0xFF)}); }

// The length is the body's size. The id is written as given, with nothing checking that it has
// four characters.
inline Bytes Chunk(std::string_view id, const Bytes& body) {
    return Str(id) + Be32(static_cast<std::uint32_t>(body.size())) + body;
}

// The MThd body is always six bytes: format, track count, division. A division with its top bit
// set, such as 0xE728, goes through unchanged and means an SMPTE time base.
inline Bytes Header(int format, int trackCount, std::uint16_t division) {
    return Chunk("MThd", Be16(format) + Be16(trackCount) + Be16(division));
}

// The header's track count equals the number of bodies. Each body is wrapped as given, so one may
// lack EndOfTrack or carry bytes after it.
inline Bytes Smf(int format, std::uint16_t division, const std::vector<Bytes>& trackBodies) {
    Bytes out = Header(format, static_cast<int>(trackBodies.size()), division);
    for (const Bytes& body : trackBodies) out = out + Chunk("MTrk", body);
    return out;
}

// A meta event at delta 0 (payload shorter than 128 bytes).
inline Bytes Meta(int type, const Bytes& payload) {
    // The payload length is written as a single byte. From 128 upward that byte would have its
    // high bit set and be read as the start of a longer variable-length quantity.
    return B({0x00, 0xFF, type, static_cast<int>(payload.size())}) + payload;
}

// Delta 0, meta FF 2F, length 0.
inline const Bytes EndOfTrack = B({0x00, 0xFF, 0x2F, 0x00});

// name serves both as the gtest test name and as the key for Golden. midiXml is the complete
// expected output, from the XML declaration to the final newline.
struct GoldenCase {
    const char* name;
    Bytes midi;
    std::string midiXml;
};

// In the format 2 case, FF FF FF 7F is the longest four-byte delta, 4 × 7 bits all set =
// 268435455. The unknown 0x60 meta between the two note-ons leaves running status 90 in force, so
// 3C 00 is still a note-on. Track 2's empty text is written as an open and a close tag, and the
// bytes 12 34 after its EndOfTrack appear nowhere in the output.
inline std::vector<GoldenCase> GoldenCases() {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // In the first case, 3 2 24 8 is the time-signature payload, and 0x83 0x60 = 3 × 128 + 96 =
    // 480 ticks. In the second case, the XFIH chunk between the tracks is skipped. Channels are
    // the status byte's low nibble plus one, so 0xC9 is channel 10 and 0x9F is channel 16. 0x81
    // 0x00 = 128 ticks.
    return {
        {"Format0RunningStatusAndBothNoteEnds",
         Smf(0, 480, {Meta(0x03, Str("Piano")) + Meta(0x58, B({3, 2, 24, 8})) + Meta(0x51, B({0x07, 0xA1, 0x20})) +
                      B({0x00, 0x90, 0x3C, 0x40,   // C4 on
                         0x00, 0x40, 0x40,         // E4 on, running status
                         0x83, 0x60, 0x3C, 0x00,   // 480 ticks later C4 on with velocity 0
                         0x00, 0x80, 0x40, 0x40})  // E4 off
                      + EndOfTrack}),
         head + "<MidiFile Format=\"0\" TrackCount=\"1\" Ticks=\"480\">\n"
                "<TrackChunk Number=\"1\">\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"TrackName\" Data=\"03 05 50 69 61 6E 6F\">Piano</Event>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"TimeSignature\" Data=\"58 04 03 02 18 08\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"Tempo\" Data=\"51 03 07 A1 20\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"NoteOn\" Channel=\"1\" Data=\"3C 40\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"NoteOn\" Channel=\"1\" Data=\"40 40\"/>\n"
                "<Event DeltaTimeTicks=\"480\" Type=\"NoteOn\" Channel=\"1\" Data=\"3C 00\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"NoteOff\" Channel=\"1\" Data=\"40 40\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"EndOfTrack\" Data=\"2F 00\"/>\n"
                "</TrackChunk>\n"
                "</MidiFile>\n"},
        {"Format1EveryChannelMessageAndAnUnknownChunkSkipped",
         Header(1, 2, 96) +
             Chunk("MTrk", Meta(0x58, B({6, 3, 24, 8})) + Meta(0x59, B({0xFE, 0x00})) + EndOfTrack) +
             Chunk("XFIH", B({1, 2, 3})) +
             Chunk("MTrk", B({0x00, 0xC9, 0x00,              // program change, channel 10
                              0x00, 0xB0, 0x07, 0x64,        // control change
                              0x00, 0xE1, 0x00, 0x40,        // pitch bend, channel 2
                              0x00, 0xD2, 0x50,              // channel pressure, channel 3
                              0x00, 0xA3, 0x3C, 0x20,        // key pressure, channel 4
                              0x81, 0x00, 0x9F, 0x24, 0x7F,  // 128 ticks, note on, channel 16
                              0x60, 0x8F, 0x24, 0x00})       // 96 ticks, note off
                               + EndOfTrack),
         head + "<MidiFile Format=\"1\" TrackCount=\"2\" Ticks=\"96\">\n"
                "<TrackChunk Number=\"1\">\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"TimeSignature\" Data=\"58 04 06 03 18 08\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"KeySignature\" Data=\"59 02 FE 00\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"EndOfTrack\" Data=\"2F 00\"/>\n"
                "</TrackChunk>\n"
                "<TrackChunk Number=\"2\">\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"ProgramChange\" Channel=\"10\" Data=\"00\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"ControlChange\" Channel=\"1\" Data=\"07 64\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"PitchBend\" Channel=\"2\" Data=\"00 40\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"ChannelPressure\" Channel=\"3\" Data=\"50\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"KeyPressure\" Channel=\"4\" Data=\"3C 20\"/>\n"
                "<Event DeltaTimeTicks=\"128\" Type=\"NoteOn\" Channel=\"16\" Data=\"24 7F\"/>\n"
                "<Event DeltaTimeTicks=\"96\" Type=\"NoteOff\" Channel=\"16\" Data=\"24 00\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"EndOfTrack\" Data=\"2F 00\"/>\n"
                "</TrackChunk>\n"
                "</MidiFile>\n"},
        {"Format2SysexOtherMetasAndBytesAfterTheEndOfTrack",
         Smf(2, 120, {B({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,   // sysex
                         0x00, 0xF7, 0x02, 0xF3, 0x01,                     // escaped bytes
                         0xFF, 0xFF, 0xFF, 0x7F,                           // longest delta time
                         0xFF, 0x7F, 0x03, 0x00, 0x00, 0x41,               // sequencer-specific
                         0x00, 0x90, 0x3C, 0x40,                           // note on ...
                         0x00, 0xFF, 0x60, 0x01, 0x2A,                     // unknown meta
                         0x00, 0x3C, 0x00})                                // ... its running status survives
                          + EndOfTrack,
                      Meta(0x01, Bytes{}) + EndOfTrack + B({0x12, 0x34})}),
         head + "<MidiFile Format=\"2\" TrackCount=\"2\" Ticks=\"120\">\n"
                "<TrackChunk Number=\"1\">\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"SysEx\" Data=\"05 7E 7F 09 01 F7\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"SysExEscape\" Data=\"02 F3 01\"/>\n"
                "<Event DeltaTimeTicks=\"268435455\" Type=\"SequencerSpecific\" Data=\"7F 03 00 00 41\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"NoteOn\" Channel=\"1\" Data=\"3C 40\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"Meta\" Data=\"60 01 2A\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"NoteOn\" Channel=\"1\" Data=\"3C 00\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"EndOfTrack\" Data=\"2F 00\"/>\n"
                "</TrackChunk>\n"
                "<TrackChunk Number=\"2\">\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"Text\" Data=\"01 00\"></Event>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"EndOfTrack\" Data=\"2F 00\"/>\n"
                "</TrackChunk>\n"
                "</MidiFile>\n"},
        {"SmpteDivisionWithItsTempo",
         Smf(0, 0xE728, {Meta(0x51, B({0x09, 0x27, 0xC0})) + B({0x00, 0x90, 0x3C, 0x40}) + EndOfTrack}),
         head + "<MidiFile Format=\"0\" TrackCount=\"1\" Ticks=\"600\" FrameRate=\"25\" FrameResolution=\"40\">\n"
                "<TrackChunk Number=\"1\">\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"Tempo\" Data=\"51 03 09 27 C0\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"NoteOn\" Channel=\"1\" Data=\"3C 40\"/>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"EndOfTrack\" Data=\"2F 00\"/>\n"
                "</TrackChunk>\n"
                "</MidiFile>\n"},
        {"NamesAreEscapedAndCannotSpellAMarker",
         Smf(1, 480, {Meta(0x03, Str("Bass\nNoteOn </Event>\r\n<TrackChunk")) + Meta(0x02, Str("Caf\xE9 & \"Ticks\"")) +
                      EndOfTrack}),
         head + "<MidiFile Format=\"1\" TrackCount=\"1\" Ticks=\"480\">\n"
                "<TrackChunk Number=\"1\">\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"TrackName\" Data=\"03 21 42 61 73 73 0A 4E 6F 74 65 4F 6E 20 3C 2F "
                "45 76 65 6E 74 3E 0D 0A 3C 54 72 61 63 6B 43 68 75 6E 6B\">"
                "Bass&#xA;&#x4E;oteOn &lt;/&#x45;vent&gt;&#xD;&#xA;&lt;&#x54;rackChunk</Event>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"Copyright\" Data=\"02 0E 43 61 66 E9 20 26 20 22 54 69 63 6B 73 22\">"
                "Caf\xC3\xA9 &amp; &quot;&#x54;icks&quot;</Event>\n"
                "<Event DeltaTimeTicks=\"0\" Type=\"EndOfTrack\" Data=\"2F 00\"/>\n"
                "</TrackChunk>\n"
                "</MidiFile>\n"},
    };
}

// Names are compared by content, not by pointer. The loop's reference binds into the temporary
// vector, which lives for the whole loop, and the match is returned as a copy. An unknown name
// returns an empty "missing" case rather than failing.
inline GoldenCase Golden(std::string_view name) {
    for (GoldenCase& golden : GoldenCases()) {
        if (golden.name == name) return golden;
    }
    return {"missing", {}, {}};
}

// why only has to appear somewhere within the error line.
struct BrokenCase {
    const char* name;
    Bytes midi;
    const char* why;  // a part of the error line that names the fault
};

// Here header is format 1, one track and 480 ticks, and track puts it before a single MTrk chunk
// holding the given body.
inline std::vector<BrokenCase> BrokenCases() {
    // In the SMPTE rows, 0xE9 read as a signed byte is -23, a rate outside 24, 25, 29 and 30, and
    // 0xE700 gives 25 frames with 0 ticks per frame. HeaderPastTheEnd claims 0x100 = 256 header
    // bytes but holds only six, and ChunkLengthPastTheEnd claims 0xFFFFFFFF = 4294967295.
    const Bytes header = Header(1, 1, 480);
    // In the track rows, DeltaTimeOfFiveBytes has four continuation bytes 0x80 before its 0x00.
    // MetaLengthPastTheTrack claims 0x10 = 16 bytes but holds one. In SecondTrackBroken, the first
    // track is fine and 0xC0 in the second lacks its data byte, so the error must name track 2.
    auto track = [&](const Bytes& body) { return header + Chunk("MTrk", body); };
    return {
        {"EmptyFile", {}, "no MThd"},
        {"OtherFormat", Str("RIFF") + Be32(16) + Str("RMIDdata"), "no MThd"},
        {"HeaderTooShort", Chunk("MThd", B({0, 1, 0})) + Chunk("MTrk", EndOfTrack), "shorter than 6"},
        {"HeaderPastTheEnd", Str("MThd") + Be32(0x100) + B({0, 1, 0, 1, 1, 0xE0}), "header chunk runs past"},
        {"FormatThree", Header(3, 1, 480) + Chunk("MTrk", EndOfTrack), "format 3"},
        {"ZeroTicksPerCrotchet", Header(1, 1, 0) + Chunk("MTrk", EndOfTrack), "0 ticks per crotchet"},
        {"SmpteWithOddFrameRate", Header(1, 1, 0xE928) + Chunk("MTrk", EndOfTrack), "23 frames"},
        {"SmpteWithoutTicksPerFrame", Header(1, 1, 0xE700) + Chunk("MTrk", EndOfTrack), "0 ticks per frame"},
        {"NoTracks", header, "no track chunks"},
        {"OnlyUnknownChunks", header + Chunk("XFIH", B({1, 2})), "no track chunks"},
        {"TruncatedChunkHeader", header + Str("MTrk"), "truncated chunk header"},
        {"ChunkLengthPastTheEnd", header + Str("MTrk") + Be32(0xFFFFFFFF) + EndOfTrack, "claims 4294967295 bytes"},
        {"TrackCutInsideDeltaTime", track(B({0x81})), "delta time runs past"},
        {"DeltaTimeOfFiveBytes", track(B({0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x40})), "longer than four bytes"},
        {"DeltaTimeWithoutEvent", track(B({0x00})), "without an event"},
        {"DataByteWithoutStatus", track(B({0x00, 0x3C, 0x40}) + EndOfTrack), "without a status"},
        {"ChannelMessageCut", track(B({0x00, 0x90, 0x3C})), "channel message runs past"},
        {"MetaWithoutType", track(B({0x00, 0xFF})), "without its type"},
        {"MetaLengthPastTheTrack", track(B({0x00, 0xFF, 0x03, 0x10, 0x41})), "meta event runs past"},
        {"MetaLengthOfFiveBytes", track(B({0x00, 0xFF, 0x03, 0x80, 0x80, 0x80, 0x80, 0x01})), "longer than four bytes"},
        {"SysexLengthPastTheTrack", track(B({0x00, 0xF0, 0x10, 0x01}) + EndOfTrack), "sysex event runs past"},
        {"SystemCommonStatus", track(B({0x00, 0xF2, 0x00, 0x00}) + EndOfTrack), "status byte F2"},
        {"SecondTrackBroken", header + Chunk("MTrk", EndOfTrack) + Chunk("MTrk", B({0x00, 0xC0})), "track 2"},
    };
}

}  // namespace tap::smftest
