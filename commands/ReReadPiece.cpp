#include "commands/ReReadPiece.h"

#include "commands/OpenPiece.h"

namespace tap {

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

}  // namespace tap
