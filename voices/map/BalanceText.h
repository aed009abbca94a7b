#pragma once
// The per-bar balance text of the voice map: items ",voice-percentage" that are only ever
// appended, the last item for a voice winning when the bar is applied.
#include <string>

namespace tap {

// The items one answer of the balance dialog appends to a bar: ",voice-percentage" for each
// voice first..last, the percentage in its shortest decimal form.
std::string BalanceItems(int firstVoice, int lastVoice, double percentage);

}  // namespace tap
