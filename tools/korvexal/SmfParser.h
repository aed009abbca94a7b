#pragma once
// Reads a Standard MIDI File held in memory. The bytes come from outside: every length and
// offset is checked against the buffer before it is used, and a file that does not hold what
// it claims is refused with a one-line reason instead of being half read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/InputFile.h"

namespace tap {

// Larger files are not pieces anyone plays by hand; refusing them up front keeps the parsed
// events within a few hundred megabytes. The cap is the one the program checks before it
// starts the converter, so that both refuse the same files.
inline constexpr std::size_t MaxSmfBytes = static_cast<std::size_t>(kMaxMidiBytes);

// Every event becomes a MidiXML line of at least 40 bytes (its marker, delta time and type):
// more events than this give a text past the MidiXML cap, which the program would not read.
// Refused while parsing, before the events of a file of two-byte events fill the memory.
inline constexpr std::size_t MaxSmfEvents = static_cast<std::size_t>(kMaxMidiXmlBytes / 40);

enum class SmfEventKind : std::uint8_t { Channel, Meta, SysEx, SysExEscape };

struct SmfEvent {
    std::uint32_t deltaTicks = 0;
    // Where the event's data lie in the parsed buffer: the data bytes of a channel message
    // (without its status byte), the payload of a meta or sysex event (without type and length).
    std::uint32_t dataOffset = 0;
    std::uint32_t dataLength = 0;
    SmfEventKind kind = SmfEventKind::Channel;
    std::uint8_t status = 0;    // channel status byte with its channel, or FF, F0, F7
    std::uint8_t metaType = 0;  // meta events only
};

struct SmfTrack {
    std::vector<SmfEvent> events;
    bool endOfTrack = false;  // the track closed with its end-of-track event
};

struct SmfFile {
    // The parsed buffer; events point into it, so it must outlive the SmfFile.
    std::span<const std::uint8_t> bytes;
    int format = 0;
    int declaredTrackCount = 0;  // as the header says; tracks holds the chunks really found
    std::uint16_t division = 0;  // the raw time division word of the header
    std::vector<SmfTrack> tracks;

    std::span<const std::uint8_t> Data(const SmfEvent& event) const {
        return bytes.subspan(event.dataOffset, event.dataLength);
    }
    bool IsSmpte() const { return (division & 0x8000) != 0; }
    // Metrical division: ticks per crotchet. SMPTE division: frames per second (24, 25, 29
    // for 29.97 drop-frame, 30) and ticks per frame.
    int TicksPerCrotchetField() const { return division & 0x7FFF; }
    int SmpteFramesPerSecond() const { return -static_cast<std::int8_t>(division >> 8); }
    int SmpteTicksPerFrame() const { return division & 0xFF; }
};

struct SmfParseResult {
    bool ok = false;
    SmfFile file;
    std::string error;  // one line, when !ok
};

// Formats 0, 1 and 2; chunks other than MThd and MTrk are skipped; running status is honoured
// (also across meta and sysex events, which some writers rely on); everything after a track's
// end-of-track event is ignored. The header's track count is not trusted: every MTrk chunk in
// the file is a track, and a file without one is refused.
SmfParseResult ParseSmf(std::span<const std::uint8_t> bytes);
// The result points into the buffer: a buffer about to vanish cannot be parsed.
SmfParseResult ParseSmf(const std::vector<std::uint8_t>&& bytes) = delete;

}  // namespace tap
