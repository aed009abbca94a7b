#include "commands/ReReadPiece.h"

#include "commands/OpenMidiCommands.h"
#include "commands/OpenMusicXmlCommand.h"

namespace tap {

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

}  // namespace tap
