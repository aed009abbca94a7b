/*
 * Builds one ",voice-level" item for each voice first..last, all sharing one formatted level, and
 * yields empty text when first exceeds last.
 */
#include "voices/map/BalanceText.h"

#include "score/NumberText.h"

namespace tap {

std::string BalanceItems(int firstVoice, int lastVoice, double percentage) {
    const std::string level = ShortestDecimal(percentage);
    std::string items;
    for (int voice = firstVoice; voice <= lastVoice; ++voice) items += "," + std::to_string(voice) + "-" + level;
    return items;
}

}  // namespace tap
