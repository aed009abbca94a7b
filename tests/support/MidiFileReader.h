/*
 * Parses a Standard MIDI File byte by byte into a ReadMidiFile, and accepts only one shape: a
 * six-byte MThd header, then one MTrk chunk that must end exactly at the file's end. Parsing stops
 * at the first problem, with ok false and a short reason in why; fields read before that point
 * stay set. Meta events are skipped, apart from tempo and end of track. Channel messages are kept
 * with their absolute tick, which is the sum of the deltas so far, and a data byte where a status
 * byte should be fails.
 */
#pragma once
// Reads back the files the recorder writes, independently of the writer: header fields, the
// tempo, and every channel message with its absolute tick.
#include <cstdint>
#include <string>
#include <vector>

namespace tap::test {

struct ReadEvent {
    std::uint64_t tick;
    std::vector<std::uint8_t> bytes;
};

struct ReadMidiFile {
    bool ok = false;
    std::string why;
    int format = -1;
    int tracks = -1;
    int division = -1;
    // Microseconds per crotchet from the last tempo meta (0x51) of length 3; it stays 0 when there
    // is none.
    std::uint32_t tempoUs = 0;
    bool endOfTrack = false;
    std::vector<ReadEvent> events;  // channel messages only
};

inline ReadMidiFile ParseMidiFile(const std::vector<std::uint8_t>& b) {
    ReadMidiFile f;
    std::size_t i = 0;
    // need is the only bounds check. u16 and u32 read without one, so each read must follow a need
    // that covers it.
    auto need = [&](std::size_t n) { return i + n <= b.size(); };
    auto u16 = [&] { const int v = b[i] << 8 | b[i + 1]; i += 2; return v; };
    auto u32 = [&] {
        const std::uint32_t v = std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 | std::uint32_t{b[i + 2]} << 8 | b[i + 3];
        i += 4;
        return v;
    };
    if (!need(14) || std::string(b.begin(), b.begin() + 4) != "MThd") { f.why = "no header"; return f; }
    i = 4;
    if (u32() != 6) { f.why = "header length"; return f; }
    f.format = u16();
    f.tracks = u16();
    f.division = u16();
    if (!need(8) || std::string(b.begin() + 14, b.begin() + 18) != "MTrk") { f.why = "no track"; return f; }
    i += 4;
    const std::uint32_t length = u32();
    // A file with trailing bytes, or a track cut short, fails here before any event is read.
    if (i + length != b.size()) { f.why = "track length does not match the file"; return f; }
    std::uint64_t tick = 0;
    while (i < b.size()) {
        std::uint64_t delta = 0;
        // Variable-length delta: seven bits per byte, and a set high bit means another byte
        // follows. A fifth byte is refused. For example, bytes 81 00 give 1<<7 | 0 = 128 ticks.
        for (int k = 0;; ++k) {
            if (!need(1) || k == 4) { f.why = "bad delta"; return f; }
            const std::uint8_t c = b[i++];
            delta = delta << 7 | (c & 0x7F);
            if (!(c & 0x80)) break;
        }
        tick += delta;
        if (!need(1)) { f.why = "event missing"; return f; }
        const std::uint8_t status = b[i];
        if (status == 0xFF) {
            if (!need(3)) { f.why = "short meta"; return f; }
            const std::uint8_t type = b[i + 1];
            const std::size_t len = b[i + 2];
            i += 3;
            if (!need(len)) { f.why = "meta too long"; return f; }
            if (type == 0x51 && len == 3) f.tempoUs = std::uint32_t{b[i]} << 16 | std::uint32_t{b[i + 1]} << 8 | b[i + 2];
            i += len;
            if (type == 0x2F) { f.endOfTrack = true; break; }
            continue;
        }
        if (status < 0x80 || status >= 0xF0) { f.why = "unexpected byte " + std::to_string(status); return f; }
        // Program change (0xC0–0xCF) and channel pressure (0xD0–0xDF) carry one data byte; the
        // other channel messages carry two. The stored bytes include the status.
        const std::size_t len = (status >= 0xC0 && status < 0xE0) ? 2 : 3;
        if (!need(len)) { f.why = "event cut"; return f; }
        for (std::size_t k = 1; k < len; ++k)
            if (b[i + k] & 0x80) { f.why = "status inside data"; return f; }
        f.events.push_back({tick, std::vector<std::uint8_t>(b.begin() + static_cast<std::ptrdiff_t>(i),
                                                            b.begin() + static_cast<std::ptrdiff_t>(i + len))});
        i += len;
    }
    f.ok = f.endOfTrack && i == b.size();
    if (!f.ok && f.why.empty()) f.why = "no end of track";
    return f;
}

}  // namespace tap::test
