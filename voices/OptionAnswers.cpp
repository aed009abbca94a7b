#include "voices/OptionAnswers.h"

#include <algorithm>
#include <limits>

#include "score/NumberText.h"
#include "score/PitchCodes.h"
#include "score/ScoreModel.h"

namespace tap {

std::string SplitNotePitchCode(std::string_view splitNoteText) {
    const std::int64_t note = RoundHalfEven(LeadingNumber(splitNoteText));
    if (note < 0 || note > 127) return {};
    return NoteToPitchCode(static_cast<int>(note));
}

std::int64_t NoteDivisorFromAnswer(std::string_view answer) {
    const std::int64_t divisor = RoundHalfEven(LeadingNumber(answer));
    if (divisor == 0 || divisor < std::numeric_limits<std::int32_t>::min() ||
        divisor > std::numeric_limits<std::int32_t>::max())
        return 64;
    return divisor;
}

JoinedBarsAnswer ReadJoinedBarsAnswer(std::string_view answer, double& endBar) {
    JoinedBarsAnswer read;
    if (answer.empty()) return read;
    const double beginBar = LeadingNumber(answer);
    if (beginBar == 0) {
        read.step = JoinedBarsAnswer::Step::UnjoinAll;
        return read;
    }
    const std::size_t dash = answer.find('-');
    const std::size_t star = answer.find('*');
    if (dash != std::string_view::npos) endBar = LeadingNumber(answer.substr(dash + 1));
    if (star != std::string_view::npos) endBar = LeadingNumber(answer.substr(star + 1));
    if (endBar < beginBar) {
        read.step = JoinedBarsAnswer::Step::BarsReversed;
        return read;
    }
    read.step = JoinedBarsAnswer::Step::Mark;
    read.fromBar = std::max<std::int64_t>(RoundHalfEven(beginBar), 0);
    read.toBar = std::min<std::int64_t>(RoundHalfEven(endBar), kMaxBar);
    read.join = dash != std::string_view::npos;
    return read;
}

}  // namespace tap
