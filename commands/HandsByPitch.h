#pragma once
// The "Split by pitch" hand mode applied to a piece just read: every reader's result passes
// here, so a piece read again or newly opened in this mode is split whole. Window thread only.
#include "program/Program.h"

namespace tap {

// In the Split by pitch mode, splits the piece just put in place (read with every voice in the
// right hand) at the split note and splits the keyboard there too; otherwise does nothing. The
// engine must be closed, as it is while a reader's result is put in place.
void SplitByPitchWhenChosen(Program& p);

}  // namespace tap
