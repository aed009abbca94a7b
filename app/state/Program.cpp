/*
 * Resets every voice's velocity reduction to zero with relaxed atomic stores.
 */
#include "app/state/Program.h"

namespace tap {

void ClearVoiceLevels(Program& p) {
    for (auto& level : p.VoiceLevel) level.store(0, std::memory_order_relaxed);
}

}  // namespace tap
