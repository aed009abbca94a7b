#include "commands/ReReadPiece.h"

#include "commands/OpenPiece.h"
#include "commands/PlayCommands.h"
#include "play/PlayEngine.h"

namespace tap {
void ShowProcessingFile(Program& p) { p.form.Label4.SetText("Processing file"); }

void ClearScore(Program& p) {
    CloseEngine(p.live);
    p.score.ClearTables();
}

bool ReReadByKind(Program& p) {
    const PieceReaderRow* reader = ReaderOfKind(p.settings.OpenPieceKind);
    return reader != nullptr && reader->reRead(p);
}

void ReReadMusicXml(Program& p) {
    if (p.settings.OpenPieceKind == PieceKind::MusicXml) ReReadByKind(p);
}

void ReReadMidiXml(Program& p) {
    // MIDI and MidiXML pieces alike are read again from their MidiXML text.
    if (p.settings.OpenPieceKind != PieceKind::MusicXml) ReReadByKind(p);
}

void StopPlaying(Program& p) { Command2_Click(p); }

}  // namespace tap
