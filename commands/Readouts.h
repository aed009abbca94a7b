#pragma once
// The engine's read-outs shown in the form's boxes. Window thread only.
#include "program/Program.h"

namespace tap {

// Applies the queued read-outs of the engine to the form: Text1, Text3, Text4 replaced, the
// note listing inserted into Text2 at its caret. The window calls it on a timer.
void DrainReadouts(Program& p);

}  // namespace tap
