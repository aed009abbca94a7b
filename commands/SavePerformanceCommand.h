#pragma once
// File menu: "Save performance as MIDI..." keeps what was played in the last session of
// playing (from the start of the input to the stop) as a Standard MIDI File.
#include "program/Program.h"

namespace tap {

void mnuSaveRecordingItem_Click(Program& p);  // thread: window

}  // namespace tap
