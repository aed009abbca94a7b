/*
 * Builds the voice summary from the score's Voices facts, one line per voice up to kVoicesListed.
 * Each line gives the name, the instrument when it differs from the name, and the note count with
 * the lowest and highest pitch codes.
 */
#include "voices/VoiceSummary.h"

#include <algorithm>

#include "score/NumberText.h"
#include "score/PitchCodes.h"

namespace tap {
namespace {

// A box of more lines would outgrow the screen; the full listing is a menu item away.
constexpr int kVoicesListed = 16;

}  // namespace

std::string VoiceSummaryText(const ScoreModel& score) {
    if (score.VoiceCount <= 0) return {};
    std::string text = "Voices of the piece:\r\n";
    const int listed = std::min(score.VoiceCount, kVoicesListed);
    for (int voice = 1; voice <= listed; ++voice) {
        const auto at = static_cast<std::size_t>(voice) - 1;
        // A voice counted by VoiceCount but beyond the Voices list is shown with default facts.
        const VoiceFacts facts = at < score.Voices.size() ? score.Voices[at] : VoiceFacts{};
        text += "Voice" + SignedNumberText(voice) + ":";
        if (!facts.name.empty()) text += " " + facts.name;
        if (!facts.instrument.empty() && facts.instrument != facts.name) text += " (" + facts.instrument + ")";
        // The comma is written only when a name or an instrument came before it.
        if (!facts.name.empty() || !facts.instrument.empty()) text += ",";
        // The range of pitch codes is printed only for a voice that has notes.
        if (facts.notes == 0) {
            text += " no notes\r\n";
            continue;
        }
        text += SignedNumberText(facts.notes) + (facts.notes == 1 ? " note, " : " notes, ") +
                NoteToPitchCode(facts.lowest) + "-" + NoteToPitchCode(facts.highest) + "\r\n";
    }
    if (listed < score.VoiceCount)
        text += "... and" + SignedNumberText(score.VoiceCount - listed) + " more voices (VoiceMap, Show Voices)\r\n";
    return text;
}

}  // namespace tap
