#pragma once
// What a reader learns of each voice of a piece whatever hand it goes to, so that the player can
// choose the hands knowing the voices: its name and instrument as the file gives them, how many
// notes it strikes and their compass.
#include <string>
#include <vector>

namespace tap {

struct VoiceFacts {
    std::string name;        // the track's or part's name; empty when the file gives none
    std::string instrument;  // the instrument the file names or the program it sets; may be empty
    int notes = 0;           // note starts the reader took for the voice
    int lowest = 0;          // MIDI note numbers; both 0 while notes is 0
    int highest = 0;

    void CountNote(int note) {
        if (notes == 0 || note < lowest) lowest = note;
        if (notes == 0 || note > highest) highest = note;
        ++notes;
    }
};

// Voice v's facts are element v - 1; the table grows to hold voice.
inline VoiceFacts& FactsOfVoice(std::vector<VoiceFacts>& voices, int voice) {
    if (voice < 1) voice = 1;
    if (static_cast<std::size_t>(voice) > voices.size()) voices.resize(static_cast<std::size_t>(voice));
    return voices[static_cast<std::size_t>(voice) - 1];
}

}  // namespace tap
