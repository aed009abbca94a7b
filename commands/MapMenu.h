#pragma once
// The VoiceMap menu and the loading of a piece's own map when the piece is opened.
#include "program/Program.h"
#include "voices/map/MapFile.h"

namespace tap {

// Called by the open commands: empties the balance and the joined bars, then reads
// FitxerNoExt + ".map" when it exists and lists it in Text2. When the piece's folder is
// read-only, Save Map keeps the map in the user's maps folder instead, and that one is read
// first; either place is read when the other holds no map. A piece without a map is the
// normal case and says nothing; so does a map that cannot be read. FitxerMap is not changed.
void LoadPieceMap(Program& p);

// "Load Map": a map file the person chooses.
void LoadChosenMap(Program& p);
// "Save Map": where opening the piece finds it, or the map file last named.
void SaveMapOfPiece(Program& p);
// "Save Map As": under a name the person chooses.
void SaveMapAs(Program& p);
// "Show Voices": appends the piece's voices to Text2.
void ShowVoices(Program& p);

// The menu items' handlers, wired to the verbs above and to ShowMap.
void mapLoadItem_Click(Program& p);
void mapSaveItem_Click(Program& p);
void mapSaveasItem_Click(Program& p);
void mapShowItem_Click(Program& p);
void ShowVoices_Click(Program& p);

// The map as the settings hold it now: bar count, time units, minimum note value, and the
// balance and joined flags of bars 0..LastBar (never beyond the tables' last bar).
VoiceMap CurrentVoiceMap(const Program& p);

// Puts what a reading got into LastBar, TimeUnitsPerBar, NoteDivisor, BalanceMap and
// JoinedBars, in file order, and publishes the balance for the engine when any bar's was read.
// Whatever the reading did not reach keeps its value.
void ApplyVoiceMap(Program& p, const MapFileRead& read);

// Appends the map's listing to Text2: every bar's balance, then the runs of joined bars.
void ShowMap(Program& p);

}  // namespace tap
