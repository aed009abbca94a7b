#include "voices/VoiceListing.h"

#include <cmath>
#include <string_view>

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
    return static_cast<int>(std::fabs(LeadingNumber(code))) - 10;
}

}  // namespace

std::string VoiceListingText(const ScoreModel& score) {
    std::string out;
    const int slotCount = score.SlotCount[kRightHand];
    // Carried from one voice to the next on purpose: a voice may open with the label of a
    // bar change the previous voice's walk left pending.
    bool barChanged = false;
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
            const std::size_t half = notes.size() / 2;
            bool hadNote = false;
            for (std::size_t k = 0; k < half; k += 3) {
                const std::string_view pitch = notes.substr(k, 3);
                if (VoiceOfCode(notes.substr(half + k, 3)) != voice) continue;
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

void ShowVoices_Click(Program& p) { p.form.Text2.AppendText(VoiceListingText(p.score)); }

}  // namespace tap
