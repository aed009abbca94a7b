#pragma once
// The MidiXML reader run on a text written in the test, and the score it gives seen as texts.
#include <sstream>
#include <string>
#include <vector>

#include "MidiXmlPiece.h"
#include "import/midixml/MidiXmlReader.h"

namespace tap::test {

// The import of text as a file named piece.midxml, under options (the settings' start values
// unless the test says otherwise).
inline MidiXmlResult ImportText(const std::string& text, MidiXmlOptions options = {}) {
    if (options.FitxerMidi.empty()) options.FitxerMidi = "piece.midxml";
    std::istringstream file(text);
    return ReadMidiXml(file, options);
}

// Options for the two-hands mode with the given ranges.
inline MidiXmlOptions TwoHands(const std::string& right, const std::string& left) {
    MidiXmlOptions options;
    options.AllVoices = false;
    options.RightHandVoices = right;
    options.LeftHandVoices = left;
    return options;
}

// The slots of one hand as texts, slot 1 first.
inline std::vector<std::string> OnTexts(const ScoreModel& score, int hand) {
    std::vector<std::string> texts;
    for (int slot = 1; slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot)
        texts.push_back(score.SlotNotesOn(hand, slot));
    return texts;
}

inline std::vector<std::string> OffTexts(const ScoreModel& score, int hand) {
    std::vector<std::string> texts;
    for (int slot = 0; slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot)
        texts.push_back(score.SlotNotesOff(hand, slot));
    return texts;
}

inline std::vector<int> BarStarts(const ScoreModel& score, int hand) {
    std::vector<int> starts;
    for (int bar = 1; bar <= score.LastBar; ++bar) starts.push_back(score.BarFirstSlot(hand, kKindOn, bar));
    return starts;
}

}  // namespace tap::test
