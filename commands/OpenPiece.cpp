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

std::uint64_t MaxBytesOfKind(PieceKind kind) {
    switch (kind) {
        case PieceKind::Midi: return kMaxMidiBytes;
        case PieceKind::MidiXml: return kMaxMidiXmlBytes;
        case PieceKind::MusicXml: return kMaxMusicXmlBytes;
        case PieceKind::None: break;
    }
    return 0;
}

InputCheck CheckPieceFile(const std::string& path) {
    const PieceKind kind = PieceKindOfPath(path);
    const char* what = kind == PieceKind::Midi      ? "MIDI file"
                       : kind == PieceKind::MidiXml ? "MidiXML file"
                       : kind == PieceKind::MusicXml ? "MusicXML file"
                                                     : "piece";
    return CheckInputFile(path, MaxBytesOfKind(kind), what);
}

}  // namespace tap
