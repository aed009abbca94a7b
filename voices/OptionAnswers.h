#pragma once
// The answers the player types to the questions of the hand and import options, read into what
// the commands store: the split note's pitch code shown in the prompts, the minimum note value,
// and the bars one answer of the joined-bars dialog joins or parts.
#include <cstdint>
#include <string>
#include <string_view>

namespace tap {

// The pitch code of the split note as typed (its leading number rounded), or empty text when
// that is no MIDI note (outside 0..127): the prompts then show no note rather than a wrong one.
std::string SplitNotePitchCode(std::string_view splitNoteText);

// The minimum note value an answer gives: its leading number rounded, or 64 when that is 0
// or does not fit a 32-bit integer.
std::int64_t NoteDivisorFromAnswer(std::string_view answer);

// What one answer of the joined-bars dialog asks for.
struct JoinedBarsAnswer {
    enum class Step {
        Finish,        // empty answer: the dialog ends
        UnjoinAll,     // no begin bar ("0", or no number): every bar is parted and the dialog ends
        BarsReversed,  // the end bar lies before the begin bar: nothing changes, ask again
        Mark,          // fromBar..toBar get join, then ask again
    };
    Step step = Step::Finish;
    // The part of begin..end (both rounded) inside the bar table; empty (from > to) when none is.
    std::int64_t fromBar = 0;
    std::int64_t toBar = -1;
    bool join = false;  // "-" joins, "*" parts
};

// Reads one answer. endBar is carried from one answer to the next within one run of the dialog
// (0 at first): an answer without "-" or "*" ends where the previous one did.
JoinedBarsAnswer ReadJoinedBarsAnswer(std::string_view answer, double& endBar);

}  // namespace tap
