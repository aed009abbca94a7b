/*
 * Reads the typed answers of the option dialogs: the split note as a number or as a note name, the
 * minimum note value with 64 as its fallback, and one joined-bars answer checked against an end
 * bar carried between answers. Numbers are taken by LeadingNumber and rounded half to even before
 * any range check.
 */
#include "voices/OptionAnswers.h"

#include <algorithm>
#include <limits>

#include "score/NumberText.h"
#include "score/PitchCodes.h"
#include "score/ScoreModel.h"

namespace tap {

std::string SplitNotePitchCode(std::string_view splitNoteText) {
    const std::int64_t note = RoundHalfEven(LeadingNumber(splitNoteText));
    // Rounding comes first, so "127.4" passes as 127 while "127.6" rounds to 128 and is refused.
    if (note < 0 || note > 127) return {};
    return NoteToPitchCode(static_cast<int>(note));
}

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // find_last_not_of cannot fail here because a non-blank was found, so "  64 " gives "64".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "64", "64.5": digits, then at most one point with digits after it.
std::optional<double> NoteNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // The text must start with a digit, so ".5", "-3" and empty text are refused and no negative
    // number gets through.
    if (i == 0) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        const std::size_t point = i++;
        while (i < text.size() && IsDigit(text[i])) ++i;
        // A point with no digit after it, as in "64.", is refused.
        if (i == point + 1) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    const double note = LeadingNumber(text);
    // The value is never below 0 since only digits pass; "127.5" is refused, while "64.5" is kept
    // unrounded.
    if (note > 127) return std::nullopt;
    return note;
}

std::optional<double> NoteName(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(text[0] >= 'a' && text[0] <= 'g' ? text[0] - 'a' + 'A' : text[0]);
    if (letter < 'A' || letter > 'G') return std::nullopt;
    std::size_t i = 1;
    char sign = 'n';
    if (text[i] == '#' || text[i] == 'b') sign = text[i++];
    const bool below = i < text.size() && text[i] == '-';
    if (below) ++i;
    // Exactly one octave digit must end the text, so "C10" fails here.
    if (i + 1 != text.size() || !IsDigit(text[i])) return std::nullopt;
    const int octave = below ? -(text[i] - '0') : text[i] - '0';
    // A minus before the digit gives 0 down to -9 and only -1 survives; "C-0" reads as octave 0.
    if (octave < -1) return std::nullopt;
    // The pitch code's own reading, with the octave number moved into its one-digit range.
    const std::string code{letter, sign, '0'};
    // Each octave adds 12 to the code's reading at octave 0.
    const int note = PitchCodeToNote(code) + 12 * octave;
    if (note < 0 || note > 127) return std::nullopt;
    return note;
}

}  // namespace

std::optional<double> SplitNoteFromAnswer(std::string_view answer) {
    const std::string_view text = Trimmed(answer);
    // A name starts with a letter and a number with a digit, so at most one of the two readings
    // matches.
    if (auto number = NoteNumber(text)) return number;
    return NoteName(text);
}

std::int64_t NoteDivisorFromAnswer(std::string_view answer) {
    const std::int64_t divisor = RoundHalfEven(LeadingNumber(answer));
    // A negative divisor that fits 32 bits passes unchanged; only 0 and out-of-range values become
    // 64.
    if (divisor == 0 || divisor < std::numeric_limits<std::int32_t>::min() ||
        divisor > std::numeric_limits<std::int32_t>::max())
        return 64;
    return divisor;
}

JoinedBarsAnswer ReadJoinedBarsAnswer(std::string_view answer, double& endBar) {
    JoinedBarsAnswer read;
    if (answer.empty()) return read;
    const double beginBar = LeadingNumber(answer);
    // A begin bar that reads as 0 parts every bar, whatever else the answer holds.
    if (beginBar == 0) {
        read.step = JoinedBarsAnswer::Step::UnjoinAll;
        return read;
    }
    const std::size_t dash = answer.find('-');
    const std::size_t star = answer.find('*');
    if (dash != std::string_view::npos) endBar = LeadingNumber(answer.substr(dash + 1));
    // When both signs appear, the end after "*" wins because it is read last. With neither sign,
    // endBar keeps the previous answer's end, so "8" after an end of 5 is reversed.
    if (star != std::string_view::npos) endBar = LeadingNumber(answer.substr(star + 1));
    if (endBar < beginBar) {
        read.step = JoinedBarsAnswer::Step::BarsReversed;
        return read;
    }
    read.step = JoinedBarsAnswer::Step::Mark;
    read.fromBar = std::max<std::int64_t>(RoundHalfEven(beginBar), 0);
    // If the begin bar rounds above kMaxBar, fromBar exceeds toBar and the range is empty.
    read.toBar = std::min<std::int64_t>(RoundHalfEven(endBar), kMaxBar);
    read.join = dash != std::string_view::npos;
    return read;
}

}  // namespace tap
