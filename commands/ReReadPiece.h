#pragma once
// The elements every command that reads the open piece again is made of. Each command puts
// them in its own order, so they are offered one by one rather than as one routine.
// Window thread only.
#include "program/Program.h"

namespace tap {

// Label4 shows "Processing file".
void ShowProcessingFile(Program& p);

// Empties the slot and bar tables and the file lines. The engine is closed first: it reads
// these tables on the driver's thread without locks, and most commands stop playing only
// after the piece has been read again.
void ClearScore(Program& p);

// Reads Fitxer again when the open piece came from a MusicXML file.
void ReReadMusicXml(Program& p);
// Reads FitxerMidxml again when the open piece came from a MIDI or MidiXML file.
void ReReadMidiXml(Program& p);
// The re-reader of the open piece's kind (commands/OpenPiece.h); nothing without a piece. True
// when a piece with notes to strike was read.
bool ReReadByKind(Program& p);

// As the "Stop playing" button.
void StopPlaying(Program& p);

}  // namespace tap
