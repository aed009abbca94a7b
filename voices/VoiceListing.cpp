#include "voices/VoiceListing.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "score/NumberText.h"

namespace tap {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kSeparator = "==============";

// The bar whose first right-hand slot is 1, or the last of several such bars; bars beyond
// the table read 0, so the walk always ends.
int StartingBar(const ScoreModel& score) {
    int bar = 1;
    while (bar <= kMaxBar && score.BarFirstSlot(kRightHand, kKindOn, bar) == 1) ++bar;
    return bar - 1;
}

// The voice of a 3-character voice code: "-11" is voice 1.
int VoiceOfCode(std::string_view code) {
    if (code.size() == 3 && code[0] == '-' && code[1] >= '0' && code[1] <= '9' && code[2] >= '0' && code[2] <= '9')
        return (code[1] - '0') * 10 + (code[2] - '0') - 10;
    return static_cast<int>(std::fabs(LeadingNumber(code))) - 10;
}

// The voice of every pitch code of the right hand's slots, decoded once for all the voices'
// walks: the voices of slot s are voices[first[s] .. first[s + 1]).
struct SlotVoices {
    std::vector<int> first;
    std::vector<int> voices;
};

SlotVoices DecodeSlotVoices(const ScoreModel& score, int slotCount) {
    SlotVoices decoded;
    decoded.first.assign(static_cast<std::size_t>(slotCount) + 2, 0);
    for (int slot = 1; slot <= slotCount; ++slot) {
        decoded.first[static_cast<std::size_t>(slot)] = static_cast<int>(decoded.voices.size());
        const std::string_view notes = score.SlotNotesOn(kRightHand, slot);
        const std::size_t half = notes.size() / 2;
        for (std::size_t k = 0; k < half; k += 3) decoded.voices.push_back(VoiceOfCode(notes.substr(half + k, 3)));
    }
    decoded.first[static_cast<std::size_t>(slotCount) + 1] = static_cast<int>(decoded.voices.size());
    return decoded;
}

}  // namespace

std::string VoiceListingText(const ScoreModel& score) {
    std::string out;
    const int slotCount = std::clamp(score.SlotCount[kRightHand], 0, kMaxSlot);
    // Carried from one voice to the next on purpose: a voice may open with the label of a
    // bar change the previous voice's walk left pending.
    bool barChanged = false;
    const SlotVoices decoded = DecodeSlotVoices(score, slotCount);
    for (int voice = 1; voice <= score.VoiceCount; ++voice) {
        out += kLineBreak;
        out += kSeparator;
        out += kLineBreak;
        out += "Voice:" + SignedNumberText(voice);
        out += kLineBreak;
        out += kSeparator;
        out += kLineBreak;

        int bar = StartingBar(score);
        for (int slot = 1; slot <= slotCount; ++slot) {
            const std::string_view prefix = slot == 1 ? "[[" : "]]    [[";
            if (score.BarFirstSlot(kRightHand, kKindOn, bar) == slot) {
                ++bar;
                // Bars without right-hand slots share their first slot with the next bar.
                while (bar <= kMaxBar && score.BarFirstSlot(kRightHand, kKindOn, bar) == slot) ++bar;
                barChanged = true;
            }
            const std::string_view notes = score.SlotNotesOn(kRightHand, slot);
            const int from = decoded.first[static_cast<std::size_t>(slot)];
            const int to = decoded.first[static_cast<std::size_t>(slot) + 1];
            bool hadNote = false;
            for (int n = from; n < to; ++n) {
                if (decoded.voices[static_cast<std::size_t>(n)] != voice) continue;
                const std::string_view pitch = notes.substr(static_cast<std::size_t>(n - from) * 3, 3);
                if (barChanged) {
                    out += prefix;
                    out += "Bar" + SignedNumberText(bar - 1) + "=";
                    barChanged = false;
                }
                out += pitch;
                hadNote = true;
            }
            if (hadNote) out += ',';
        }
    }
    out += kLineBreak;
    out += kSeparator;
    out += kLineBreak;
    return out;
}

}  // namespace tap
