#include "commands/HandsByPitch.h"

#include "score/NumberText.h"
#include "voices/PitchSplit.h"

namespace tap {

void SplitByPitchWhenChosen(Program& p) {
    if (!p.settings.HandsByPitch) return;
    const double split = LeadingNumber(p.settings.SplitNoteText);
    SplitHandsByPitch(p.score, p.times, split);
    // An open sets the keyboard split to 0 before reading; both hands must have their keys.
    p.live.SplitNote.store(split);
}

}  // namespace tap
