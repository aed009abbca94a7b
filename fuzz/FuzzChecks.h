#pragma once
// What the fuzz targets share that needs no Program: stopping on a broken rule, the score rules
// checked after every import, and the player's settings an input chooses for itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "score/ScoreModel.h"

namespace tap::fuzz {

[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}

inline void RequireScoreInvariants(const ScoreModel& score) {
    const std::vector<std::string> broken = CheckScoreInvariants(score);
    if (broken.empty()) return;
    std::string all;
    for (const auto& line : broken) all += line + "\n";
    Broken("score rules after the import:\n" + all);
}

// The settings an input may choose: an input that starts with byte 0x01 carries four bytes of
// them before the file (the hand assignment, the minimum note value, the time units per bar,
// and a byte whose bit 0 plays all notes and bit 1 joins every other bar). Any other input is
// read with the start values. Choice 0 of the hands is the all-voices mode.
struct ImportChoices {
    int hands = 0;
    const char* rightHandVoices = "1-100";
    const char* leftHandVoices = "0";
    std::int64_t noteDivisor = 64;
    const char* timeUnitsPerBar = "4";
    bool playAllNotes = false;
    bool joinEveryOtherBar = false;
};

inline std::string_view TakeImportChoices(std::string_view data, ImportChoices& choices) {
    if (data.size() < 5 || data[0] != '\x01') return data;
    static const char* const hands[][2] = {{"1-100", "0"},  {"1", "2-100"},   {"2-3", "1"},   {"0", "1-100"},
                                           {"5-2", "3"},    {"89-95", "1-88"}, {"-3", "abc"}, {"1-1", "1-1"}};
    static const std::int64_t divisors[] = {64, 1, 2, 3, 4, 8, 16, 32, 128, 0, -1, 1000000};
    static const char* const units[] = {"4", "", "3", "0", "-2", "1e9", "0.001", "7.5", "&H10", "12"};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    choices.hands = static_cast<int>(byte(1) % std::size(hands));
    choices.rightHandVoices = hands[choices.hands][0];
    choices.leftHandVoices = hands[choices.hands][1];
    choices.noteDivisor = divisors[byte(2) % std::size(divisors)];
    choices.timeUnitsPerBar = units[byte(3) % std::size(units)];
    choices.playAllNotes = (byte(4) & 1) != 0;
    choices.joinEveryOtherBar = (byte(4) & 2) != 0;
    return data.substr(5);
}

}  // namespace tap::fuzz
