#pragma once
// The first steps of every command that reads the open piece again. Window thread only.
#include "program/Program.h"

namespace tap {

// Label4 shows "Processing file"; the report box is emptied for the reading's report.
void ShowProcessingFile(Program& p);

// Empties the slot and bar tables and the file lines. The engine is closed first: it reads
// these tables on the driver's thread without locks, and most commands stop playing only
// after the piece has been read again.
void ClearScore(Program& p);

}  // namespace tap
