#pragma once
// Small MidiXML texts written line by line in the tests, and a way to import them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "TempFolder.h"
#include "TestProgram.h"
#include "import/midixml/MidiXmlReader.h"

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


// Writes text to a file and runs the import on it as a re-import would.
inline void ImportText(TestProgram& t, const std::string& text) {
    TempFolder folder;
    t.p.files.FitxerMidxml = folder.Write("piece.midxml", text);
    t.p.files.FitxerMidi = "piece.midxml";
    t.p.score.ClearTables();
    ReadMidiXml(t.p);
}

// The slots of one hand as texts, slot 1 first.
inline std::vector<std::string> OnTexts(const Program& p, int hand) {
    std::vector<std::string> texts;
    for (int slot = 1; slot <= p.score.SlotCount[static_cast<std::size_t>(hand)]; ++slot)
        texts.push_back(p.score.SlotNotesOn(hand, slot));
    return texts;
}

inline std::vector<std::string> OffTexts(const Program& p, int hand) {
    std::vector<std::string> texts;
    for (int slot = 0; slot <= p.score.SlotCount[static_cast<std::size_t>(hand)]; ++slot)
        texts.push_back(p.score.SlotNotesOff(hand, slot));
    return texts;
}

inline std::vector<int> BarStarts(const Program& p, int hand) {
    std::vector<int> starts;
    for (int bar = 1; bar <= p.score.LastBar; ++bar) starts.push_back(p.score.BarFirstSlot(hand, kKindOn, bar));
    return starts;
}

}  // namespace tap::test
