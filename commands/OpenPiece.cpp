#include "commands/OpenPiece.h"

#include "commands/OpenMidiCommands.h"
#include "commands/OpenMusicXmlCommand.h"

namespace tap {

OpenMenuCommand OpenMenuCommandFor(PieceKind kind) {
    switch (kind) {
        case PieceKind::Midi: return &mnuOpenItem2_Click;
        case PieceKind::MidiXml: return &mnuOpenItem3_Click;
        case PieceKind::MusicXml: return &mnuOpenItem_Click;
        case PieceKind::None: break;
    }
    return nullptr;
}

}  // namespace tap
