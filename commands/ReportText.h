#pragma once
// Adding to the report box (Text2) so that reports never run together: a report that arrives
// while the box's last line holds text starts on a line of its own.
#include <string_view>

#include "program/Program.h"

namespace tap {

void AppendReport(Program& p, std::string_view text);

}  // namespace tap
