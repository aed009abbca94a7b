/*
 * Parses a Standard MIDI File held in memory into an SmfFile whose events hold offsets into that
 * buffer, so the caller keeps the buffer alive. ParseSmf checks the size cap and the MThd header,
 * then steps through the chunks. It hands each MTrk chunk to a TrackReader, which decodes delta
 * times, running status, channel, meta and sysex events within the chunk's bounds. Every reader
 * decrements one events counter shared across the whole file, so the event cap covers all tracks
 * together. The first failure stops parsing and leaves a one-line reason that names the track and
 * byte offset.
 */
#include "tools/korvexal/SmfParser.h"

#include <algorithm>
#include <string_view>

namespace tap {
namespace {

// Big-endian, as every SMF length and header word is; callers check that four bytes remain before
// calling.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// Compares the four bytes at `at` with a four-letter chunk id; the caller must already know that
// at + 4 lies within the buffer.
bool HasId(std::span<const std::uint8_t> b, std::size_t at, std::string_view id) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (b[at + k] != static_cast<std::uint8_t>(id[k])) return false;
    }
    return true;
}

// Two upper-case hex digits for an error message, e.g. 0xF5 gives "F5".
std::string Hex2(std::uint8_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[value >> 4], digits[value & 0x0F]};
}

// Walks one track chunk; `pos` and `end` are offsets into the whole buffer.
class TrackReader {
public:
    // eventsLeft is held by reference and decremented by every reader of the file, so the
    // MaxSmfEvents cap counts events across all tracks, not per track.
    TrackReader(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end, int number,
                std::size_t& eventsLeft)
        : bytes_(bytes), pos_(begin), end_(end), number_(number), eventsLeft_(eventsLeft) {}

    bool Read(SmfTrack& track, std::string& error) {
        // 0 means no channel status seen yet in this track; it is only set by channel messages and
        // is not cleared by meta or sysex events, so running status carries across them.
        std::uint8_t running = 0;
        while (pos_ < end_) {
            const std::size_t eventStart = pos_;
            SmfEvent event;
            const Quantity delta = ReadQuantity(event.deltaTicks);
            if (delta == Quantity::TooLong) return Fail(error, eventStart, "delta time longer than four bytes");
            if (delta == Quantity::PastTheEnd) return Fail(error, eventStart, "delta time runs past the end of the track");
            // A delta time must be followed by at least a status or data byte inside the chunk.
            if (pos_ >= end_) return Fail(error, eventStart, "delta time without an event at the end of the track");
            std::uint8_t status = bytes_[pos_];
            // Running status: for the bytes 90 3C 40 10 3C 00, the second event's first byte after
            // its delta (3C) is below 0x80, so it reuses status 90 and pos_ stays on 3C, which
            // becomes its first data byte.
            if (status < 0x80) {
                if (running == 0) return Fail(error, pos_, "data byte without a status byte");
                status = running;
            } else {
                ++pos_;
            }
            event.status = status;
            if (status < 0xF0) {
                // Matches C0 to DF only, i.e. program change and channel pressure; 8n, 9n, An, Bn
                // and En take two bytes.
                const std::size_t count = (status & 0xE0) == 0xC0 ? 1 : 2;  // Cn and Dn carry one byte
                if (end_ - pos_ < count) return Fail(error, eventStart, "channel message runs past the end of the track");
                // Data bytes are taken by count, whatever their top bit: some writers put
                // values above 127 there, and reading such a byte as a status would lose step.
                event.kind = SmfEventKind::Channel;
                event.dataOffset = static_cast<std::uint32_t>(pos_);
                event.dataLength = static_cast<std::uint32_t>(count);
                pos_ += count;
                running = status;
            } else if (status == 0xFF) {
                if (pos_ >= end_) return Fail(error, eventStart, "meta event without its type at the end of the track");
                event.kind = SmfEventKind::Meta;
                event.metaType = bytes_[pos_++];
                if (!ReadPayload(event, eventStart, "meta event", error)) return false;
            } else if (status == 0xF0 || status == 0xF7) {
                event.kind = status == 0xF0 ? SmfEventKind::SysEx : SmfEventKind::SysExEscape;
                if (!ReadPayload(event, eventStart, "sysex event", error)) return false;
            } else {
                return Fail(error, eventStart, "status byte " + Hex2(status) + " cannot stand in a MIDI file");
            }
            // Checked before the push, so the vector never grows past the cap even if a single
            // track holds every event.
            if (eventsLeft_ == 0)
                return Fail(error, eventStart,
                            "more than " + std::to_string(MaxSmfEvents) + " events in the file, whose MidiXML text would "
                            "be longer than the " + std::to_string(kMaxMidiXmlBytes >> 20) + " MB a MidiXML file may have");
            --eventsLeft_;
            track.events.push_back(event);
            // Meta type 2F ends the track; any bytes left in the chunk are never read, and the
            // caller jumps to the chunk's end.
            if (event.kind == SmfEventKind::Meta && event.metaType == 0x2F) {
                track.endOfTrack = true;
                break;
            }
        }
        return true;
    }

private:
    enum class Quantity { Read, PastTheEnd, TooLong };

    // A variable-length quantity of at most four bytes (28 bits), inside the track.
    Quantity ReadQuantity(std::uint32_t& value) {
        // Seven bits per byte, high bit set on all but the last: 81 00 gives (1 << 7) | 0 = 128; a
        // fourth byte with its high bit set gives TooLong.
        value = 0;
        for (int k = 0; k < 4; ++k) {
            if (pos_ >= end_) return Quantity::PastTheEnd;
            const std::uint8_t b = bytes_[pos_++];
            value = (value << 7) | (b & 0x7Fu);
            if ((b & 0x80) == 0) return Quantity::Read;
        }
        return Quantity::TooLong;
    }

    // The length and payload of a meta or sysex event; what names the event in an error.
    bool ReadPayload(SmfEvent& event, std::size_t eventStart, const char* what, std::string& error) {
        std::uint32_t length = 0;
        const Quantity q = ReadQuantity(length);
        if (q == Quantity::TooLong) return Fail(error, eventStart, std::string(what) + " length longer than four bytes");
        // After a successful read pos_ is at most end_, so end_ - pos_ cannot wrap; comparing
        // lengths rather than adding avoids overflow on huge declared lengths.
        if (q == Quantity::PastTheEnd || end_ - pos_ < length) {
            return Fail(error, eventStart, std::string(what) + " runs past the end of the track");
        }
        event.dataOffset = static_cast<std::uint32_t>(pos_);
        event.dataLength = length;
        pos_ += length;
        return true;
    }

    bool Fail(std::string& error, std::size_t at, const std::string& what) const {
        // The byte offset is from the start of the whole file, not the track, and the track number
        // counts MTrk chunks from 1.
        error = "track " + std::to_string(number_) + ", byte " + std::to_string(at) + ": " + what;
        return false;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    std::size_t end_;
    int number_;
    std::size_t& eventsLeft_;  // for the whole file
};

// Builds a result with ok false and an empty file, so no partly parsed tracks reach the caller.
SmfParseResult Refuse(std::string error) {
    SmfParseResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

SmfParseResult ParseSmf(std::span<const std::uint8_t> bytes) {
    // Checked first, so no header or chunk is read from an oversized buffer.
    if (bytes.size() > MaxSmfBytes) {
        return Refuse("file of " + std::to_string(bytes.size()) + " bytes is larger than the " +
                      std::to_string(MaxSmfBytes) + " bytes a MIDI file may have here");
    }
    if (bytes.size() < 8 || !HasId(bytes, 0, "MThd")) return Refuse("not a Standard MIDI File: no MThd header");
    const std::uint32_t headerLength = ReadU32(bytes, 4);
    if (headerLength < 6) return Refuse("header chunk of " + std::to_string(headerLength) + " bytes is shorter than 6");
    // Written as a subtraction, since size is at least 8 here, so a length near 2^32 cannot
    // overflow the comparison.
    if (headerLength > bytes.size() - 8) return Refuse("header chunk runs past the end of the file");

    SmfParseResult result;
    SmfFile& file = result.file;
    file.bytes = bytes;
    // Safe to read bytes 8 to 13: the header length is at least 6 and lies within the buffer.
    file.format = ReadU16(bytes, 8);
    file.declaredTrackCount = ReadU16(bytes, 10);
    file.division = ReadU16(bytes, 12);
    if (file.format > 2) return Refuse("unknown format " + std::to_string(file.format) + " (not 0, 1 or 2)");
    // SMPTE division keeps a negative frame rate in the high byte: 0xE728 gives high byte 0xE7 =
    // -25, so 25 fps, and 0x28 = 40 ticks per frame.
    if (file.IsSmpte()) {
        const int fps = file.SmpteFramesPerSecond();
        if (fps != 24 && fps != 25 && fps != 29 && fps != 30) {
            return Refuse("SMPTE time division with " + std::to_string(fps) + " frames per second");
        }
        if (file.SmpteTicksPerFrame() == 0) return Refuse("SMPTE time division with 0 ticks per frame");
    } else if (file.TicksPerCrotchetField() == 0) {
        return Refuse("time division of 0 ticks per crotchet");
    }

    // A header longer than 6 bytes has its extra bytes skipped.
    std::size_t pos = 8 + std::size_t{headerLength};
    std::size_t eventsLeft = MaxSmfEvents;
    // Any chunk id other than MTrk is stepped over by its length without being read.
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 8) return Refuse("truncated chunk header at byte " + std::to_string(pos));
        const std::uint32_t length = ReadU32(bytes, pos + 4);
        const std::size_t begin = pos + 8;
        // Once this holds, begin + length is within the buffer, so both the reader and the next
        // position stay in bounds.
        if (length > bytes.size() - begin) {
            return Refuse("chunk at byte " + std::to_string(pos) + " claims " + std::to_string(length) +
                          " bytes, only " + std::to_string(bytes.size() - begin) + " follow");
        }
        if (HasId(bytes, pos, "MTrk")) {
            SmfTrack track;
            // The shortest events (a delta time and one or two data bytes) take 2 or 3 bytes.
            track.events.reserve(std::min<std::size_t>(length / 3, eventsLeft));
            // Numbered from 1 by the MTrk chunks found so far, not by the header's track count.
            TrackReader reader(bytes, begin, begin + length, static_cast<int>(file.tracks.size()) + 1, eventsLeft);
            // The reader wrote its message into result.error; it is moved into a fresh result so
            // the partly built file is dropped.
            if (!reader.Read(track, result.error)) return Refuse(std::move(result.error));
            file.tracks.push_back(std::move(track));
        }
        // Used even after an end-of-track event stopped the reader early, so trailing bytes in the
        // chunk are skipped.
        pos = begin + length;
    }
    if (file.tracks.empty()) return Refuse("no track chunks (MTrk) in the file");
    result.ok = true;
    return result;
}

}  // namespace tap
