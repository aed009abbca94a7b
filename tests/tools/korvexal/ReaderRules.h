#pragma once
// The MidiXML text as the line-oriented reader sees it: markers found anywhere in a line,
// numbers and data bytes at fixed distances from "Ticks" and "Data". The converter's output
// is checked through these rules, not through its own writer.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tap::smftest {

inline bool Has(std::string_view line, std::string_view marker) { return line.find(marker) != std::string_view::npos; }

// The decimal number 7 characters after the first "Ticks"; -1 when the line has none.
inline long long TicksNumber(std::string_view line) {
    const auto at = line.find("Ticks");
    if (at == std::string_view::npos || at + 7 > line.size()) return -1;
    long long value = 0;
    for (std::size_t i = at + 7; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) value = value * 10 + (line[i] - '0');
    return value;
}

// Data byte k (1-based): two hexadecimal digits 6 + 3 (k - 1) characters after "Data"; -1 if
// they are not there.
inline int DataByte(std::string_view line, int k) {
    const auto at = line.find("Data");
    if (at == std::string_view::npos) return -1;
    const std::size_t pos = at + 6 + 3 * static_cast<std::size_t>(k - 1);
    if (pos + 2 > line.size()) return -1;
    int value = 0;
    for (std::size_t i = pos; i < pos + 2; ++i) {
        const char c = line[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the reader collects from a MidiXML text.
struct ReaderView {
    long long ticksPerCrotchet = -1;
    int tracks = 0;
    int tracksWithNoteOn = 0;
    long long noteOnsSounding = 0;  // velocity above 0
    long long noteOnsSilent = 0;    // velocity 0
    long long noteOffs = 0;
    long long highestTick = 0;
    std::vector<std::string> trackNames;
    std::vector<std::vector<int>> timeSignatures;  // tick, numerator, denominator
};

inline ReaderView ReadAsTheReaderDoes(const std::string& text) {
    ReaderView view;
    bool header = false, inTrack = false, trackHasNotes = false;
    long long tick = 0;
    for (const std::string& line : Lines(text)) {
        if (!header) {
            if (Has(line, "<MidiFile")) { header = true; view.ticksPerCrotchet = TicksNumber(line); }
            continue;
        }
        if (!inTrack) {
            if (Has(line, "<TrackChunk")) { inTrack = true; trackHasNotes = false; tick = 0; ++view.tracks; }
            continue;
        }
        if (Has(line, "</TrackChunk>")) {
            inTrack = false;
            if (trackHasNotes) ++view.tracksWithNoteOn;
            continue;
        }
        if (!Has(line, "<Event DeltaTimeTicks")) continue;
        tick += TicksNumber(line);
        if (tick > view.highestTick) view.highestTick = tick;
        if (Has(line, "TrackName")) {
            const auto open = line.find('>');
            const auto close = line.find("</");
            view.trackNames.push_back(open != std::string::npos && close != std::string::npos && close > open
                                          ? line.substr(open + 1, close - open - 1) : std::string("?"));
        }
        if (Has(line, "TimeSignature")) {
            view.timeSignatures.push_back({static_cast<int>(tick), DataByte(line, 3), 1 << DataByte(line, 4)});
        }
        if (Has(line, "NoteOn")) {
            trackHasNotes = true;
            if (DataByte(line, 2) != 0) ++view.noteOnsSounding; else ++view.noteOnsSilent;
        }
        if (Has(line, "NoteOff")) ++view.noteOffs;
    }
    return view;
}

}  // namespace tap::smftest
