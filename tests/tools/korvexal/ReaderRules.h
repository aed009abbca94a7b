#pragma once
// The MidiXML text as the line-oriented reader sees it: markers found anywhere in a line,
// numbers and data bytes at fixed distances from "Ticks" and "Data", read with the format's own
// field reading. The converter's output is checked through these rules, not through its writer.
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "formats/MidiXmlFormat.h"
#include "score/StrictNumber.h"

namespace tap::smftest {

inline bool Has(std::string_view line, std::string_view marker) { return MidiXmlLineHas(line, marker); }

// The whole number after the first "Ticks"; -1 when the line has none, -2 when the reader
// would refuse it.
inline long long TicksNumber(std::string_view line) {
    const std::optional<std::string_view> text = MidiXmlTicksText(line);
    if (!text) return -1;
    std::int64_t value = 0;
    std::string error;
    return ParseFieldInteger(*text, 0, std::numeric_limits<std::int64_t>::max(), "Ticks", value, error) ? value : -2;
}

// Data byte k (1-based) as the reader takes it; -1 when the line has no "Data".
inline int DataByte(std::string_view line, int k) {
    if (!Has(line, kMidiXmlData)) return -1;
    return MidiXmlDataByte(line, k);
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
    std::vector<std::string> trackNames;  // as written, escaped; "?" when the text is not closed
    std::vector<std::vector<int>> timeSignatures;  // tick, numerator, denominator
};

inline ReaderView ReadAsTheReaderDoes(const std::string& text) {
    ReaderView view;
    bool header = false, inTrack = false, trackHasNotes = false;
    long long tick = 0;
    for (const std::string& line : Lines(text)) {
        if (!header) {
            if (Has(line, kMidiXmlHeader)) { header = true; view.ticksPerCrotchet = TicksNumber(line); }
            continue;
        }
        if (!inTrack) {
            if (Has(line, kMidiXmlTrackStart)) { inTrack = true; trackHasNotes = false; tick = 0; ++view.tracks; }
            continue;
        }
        if (Has(line, kMidiXmlTrackEnd)) {
            inTrack = false;
            if (trackHasNotes) ++view.tracksWithNoteOn;
            continue;
        }
        if (!Has(line, kMidiXmlEvent)) continue;
        tick += TicksNumber(line);
        if (tick > view.highestTick) view.highestTick = tick;
        if (Has(line, kMidiXmlTrackName)) {
            const auto open = line.find(kMidiXmlTextStart);
            const bool closed = open != std::string::npos && line.find(kMidiXmlTextEnd, open) != std::string::npos;
            view.trackNames.push_back(closed ? std::string(MidiXmlRawEventText(line)) : std::string("?"));
        }
        if (Has(line, kMidiXmlTimeSignature)) {
            view.timeSignatures.push_back({static_cast<int>(tick), DataByte(line, 3), 1 << DataByte(line, 4)});
        }
        if (Has(line, kMidiXmlNoteOn)) {
            trackHasNotes = true;
            if (DataByte(line, 2) != 0) ++view.noteOnsSounding; else ++view.noteOnsSilent;
        }
        if (Has(line, kMidiXmlNoteOff)) ++view.noteOffs;
    }
    return view;
}

}  // namespace tap::smftest
