#include "program/Program.h"

namespace tap {

void PublishBalanceMap(Program& p) { p.live.balance.Publish(p.settings.BalanceMap); }

}  // namespace tap
