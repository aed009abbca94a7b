#pragma once
// File menu: "Save performance as MIDI..." keeps what was played in the last session of
// playing (from the start of the input to the stop) as a Standard MIDI File.
#include "program/Program.h"

namespace tap {

// Asks for the file and writes the recording there.
void SavePerformance(Program& p);

// The menu item's handler, wired to the verb above.
void mnuSaveRecordingItem_Click(Program& p);

}  // namespace tap
