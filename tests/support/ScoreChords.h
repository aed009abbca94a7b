#pragma once
// The chords a piece's slots strike, read back from the score model: what a test compares with
// what the file writes.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "score/PitchCodes.h"
#include "score/ScoreModel.h"

namespace tap::test {

// The pitch codes of one press, its voice codes left out: "Cn4En4" of "Cn4En4-11-12".
inline std::string PressPitches(const ScoreModel& score, int hand, int slot) {
    const std::string& on = score.SlotNotesOn(hand, slot);
    return on.substr(0, on.find('-'));
}

// Every press of one hand, slot 1 first.
inline std::vector<std::string> Chords(const ScoreModel& score, int hand) {
    std::vector<std::string> chords;
    for (int slot = 1; slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot)
        chords.push_back(PressPitches(score, hand, slot));
    return chords;
}

// The presses of one hand by bar, bar 0 to the last; a bar without presses has no entry.
inline std::map<int, std::vector<std::string>> ChordsByBar(const ScoreModel& score, int hand) {
    std::map<int, std::vector<std::string>> bars;
    for (int bar = 0; bar <= score.LastBar; ++bar) {
        const int first = score.BarFirstSlot(hand, kKindOn, bar);
        const int end = bar < score.LastBar ? score.BarFirstSlot(hand, kKindOn, bar + 1)
                                            : score.SlotCount[static_cast<std::size_t>(hand)] + 1;
        for (int slot = first; slot < end; ++slot) bars[bar].push_back(PressPitches(score, hand, slot));
    }
    return bars;
}

// The keys of pitch codes: 60 and 64 for "Cn4En4".
inline std::set<int> Keys(std::string_view pitches) {
    std::set<int> keys;
    for (std::size_t at = 0; at + 3 <= pitches.size(); at += 3) keys.insert(PitchCodeToNote(pitches.substr(at, 3)));
    return keys;
}

}  // namespace tap::test
