#pragma once
// The VoiceMap menu and the loading of a piece's own map when the piece is opened.
#include "program/Program.h"

namespace tap {

// Called by the open commands: empties the balance and the joined bars, then reads
// FitxerNoExt + ".map" when it exists and lists it in Text2. A piece without a map is the
// normal case and says nothing; so does a map that cannot be read. FitxerMap is not changed.
void LoadPieceMap(Program& p);

void mapLoadItem_Click(Program& p);    // "Load Map"
void mapSaveItem_Click(Program& p);    // "Save Map"
void mapSaveasItem_Click(Program& p);  // "Save Map As"
void mapShowItem_Click(Program& p);    // "Show Map"

}  // namespace tap
