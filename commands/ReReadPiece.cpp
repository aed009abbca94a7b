#include "commands/ReReadPiece.h"

#include "commands/OpenMidiCommands.h"
#include "commands/OpenMusicXmlCommand.h"
#include "commands/PlayCommands.h"
#include "play/PlayEngine.h"

namespace tap {

void ShowProcessingFile(Program& p) { p.form.Label4.SetText("Processing file"); }

void ClearScore(Program& p) {
    CloseEngine(p.live);
    p.score.ClearTables();
}

void ReReadMusicXml(Program& p) {
    if (p.settings.PieceIsMusicXml) ReadMusicXmlPiece(p);
}

void ReReadMidiXml(Program& p) {
    if (p.settings.PieceIsMidi) ImportMidiXml(p);
}

void ReReadByKind(Program& p) {
    ReReadMusicXml(p);
    ReReadMidiXml(p);
}

void StopPlaying(Program& p) { Command2_Click(p); }

}  // namespace tap
