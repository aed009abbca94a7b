#pragma once
// The answers the player types to the questions of the hand and import options, read into what
// the commands store: the split note's pitch code shown in the prompts, the minimum note value,
// and the bars one answer of the joined-bars dialog joins or parts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tap {

// The pitch code of the split note as typed (its leading number rounded), or empty text when
// that is no MIDI note (outside 0..127): the prompts then show no note rather than a wrong one.
std::string SplitNotePitchCode(std::string_view splitNoteText);

// The split note an answer names: a MIDI note number (0 to 127, "64" or "64.5") or a note
// name with its octave, middle C being C4 as in the pitch codes: a letter A-G (either case),
// "#" or "b" or none, then the octave (-1 to 9): "E4" is 64, "F#3" 54, "Bb2" 46. Blanks around
// it are ignored. Nothing for any other text, and for a name beyond 0..127.
std::optional<double> SplitNoteFromAnswer(std::string_view answer);

// What the split note question accepts, for the message that refuses another answer.
inline constexpr const char* kSplitNoteAccepted =
    "The split note is a MIDI note number from 0 to 127 or a note name with its octave, middle C "
    "being C4 (=60): for example 64, E4, F#3 or Bb2.";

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
