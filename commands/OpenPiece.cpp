#include "commands/OpenPiece.h"

#include <array>

#include "commands/OpenMidiCommands.h"
#include "commands/OpenMusicXmlCommand.h"

namespace tap {
namespace {

// MIDI and MidiXML pieces are both read again from the MidiXML text the open left in FitxerMidxml.
constexpr std::array<PieceReaderRow, 3> kReaders{{
    {PieceKind::Midi, &OpenMidiFile, &ImportMidiXml},
    {PieceKind::MidiXml, &OpenMidiXmlFile, &ImportMidiXml},
    {PieceKind::MusicXml, &OpenMusicXmlFile, &ReadMusicXmlPiece},
}};

}  // namespace

const PieceReaderRow* ReaderOfKind(PieceKind kind) {
    for (const PieceReaderRow& row : kReaders)
        if (row.kind == kind) return &row;
    return nullptr;
}

bool OpenPieceFile(Program& p, const std::string& path) {
    const PieceReaderRow* reader = ReaderOfKind(PieceKindOfPath(path));
    return reader != nullptr && reader->open(p, path);
}

InputCheck CheckPieceFile(const std::string& path) {
    const PieceKindRow& row = RowOfKind(PieceKindOfPath(path));
    return CheckInputFile(path, row.maxBytes, row.fileWhat);
}

}  // namespace tap
