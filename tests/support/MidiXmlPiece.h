#pragma once
// Small MidiXML texts written line by line in the tests. The lines are spelled out here rather
// than taken from the format's own words, so a test also sees a change of the format itself.
#include <sstream>
#include <string>
#include <vector>

namespace tap::test {

inline std::string Hex(int byte) {
    static const char* digits = "0123456789ABCDEF";
    return {digits[(byte >> 4) & 15], digits[byte & 15]};
}

// One track of events, each with its delta time.
class TrackText {
public:
    TrackText& Name(const std::string& escapedName, int delta = 0) {
        return Event(delta, "TrackName", "", escapedName);
    }
    TrackText& TimeSignature(int numerator, int power, int delta = 0) {
        return Event(delta, "TimeSignature", "58 04 " + Hex(numerator) + " " + Hex(power) + " 18 08");
    }
    TrackText& On(int delta, int note, int velocity = 64) {
        return Event(delta, "NoteOn", Hex(note) + " " + Hex(velocity));
    }
    TrackText& Off(int delta, int note) { return Event(delta, "NoteOff", Hex(note) + " 40"); }
    TrackText& Event(int delta, const std::string& type, const std::string& data, const std::string& text = "") {
        lines_.push_back("<Event DeltaTimeTicks=\"" + std::to_string(delta) + "\" Type=\"" + type + "\"" +
                         (data.empty() ? "" : " Data=\"" + data + "\"") +
                         (text.empty() ? "/>" : ">" + text + "</Event>"));
        return *this;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

inline std::string MidiXmlText(int ticksPerCrotchet, const std::vector<TrackText>& tracks) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\r\n<MidiFile Format=\"1\" Ticks=\"" << ticksPerCrotchet << "\">\r\n";
    for (const auto& track : tracks) {
        out << "<TrackChunk>\r\n";
        for (const auto& line : track.Lines()) out << line << "\r\n";
        out << "</TrackChunk>\r\n";
    }
    out << "</MidiFile>\r\n";
    return out.str();
}

}  // namespace tap::test
