/*
 * Helpers that publish the balance map and pass notes on to the Program's optional handlers.
 */
#include "program/Program.h"

namespace tap {

void PublishBalanceMap(Program& p) { p.live.balance.Publish(p.settings.BalanceMap); }

void TellDeviceProblem(Program& p, const DeviceResult& result) {
    // Nothing is said when there is no problem text or no handler.
    if (!result.problem.empty() && p.deviceProblem) p.deviceProblem(result.device, result.problem);
}

void TellStatus(Program& p, const std::string& note) {
    if (p.statusNote) p.statusNote(note);
}

}  // namespace tap
