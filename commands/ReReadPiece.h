#pragma once
// The readers every command that reads the open piece again is made of, beside the steps of
// BeforeReReading and StopPlaying. Each command puts them in its own order, so they are offered
// one by one rather than as one routine. Window thread only.
#include "program/Program.h"

namespace tap {

// Reads Fitxer again when the open piece came from a MusicXML file.
void ReReadMusicXml(Program& p);
// Reads FitxerMidxml again when the open piece came from a MIDI or MidiXML file.
void ReReadMidiXml(Program& p);
// The re-reader of the open piece's kind (commands/OpenPiece.h); nothing without a piece. True
// when a piece with notes to strike was read.
bool ReReadByKind(Program& p);

}  // namespace tap
