#include "files/PieceKinds.h"

#include <array>

namespace tap {
namespace {

struct KindEntry {
    std::string_view extension;
    PieceKind kind;
};

// The extensions exactly as the open commands have always accepted them.
constexpr std::array<KindEntry, 10> kKinds{{
    {".mid", PieceKind::Midi},
    {".MID", PieceKind::Midi},
    {".midi", PieceKind::Midi},
    {".MIDI", PieceKind::Midi},
    {".midxml", PieceKind::MidiXml},
    {".xmid", PieceKind::MidiXml},
    {".xml", PieceKind::MusicXml},
    {".XML", PieceKind::MusicXml},
    // MusicXML's own extension and its compressed form, which the normaliser reads.
    {".musicxml", PieceKind::MusicXml},
    {".mxl", PieceKind::MusicXml},
}};

}  // namespace

PieceKind PieceKindOfExtension(std::string_view extension) {
    for (const KindEntry& entry : kKinds)
        if (entry.extension == extension) return entry.kind;
    return PieceKind::None;
}

PieceKind PieceKindOfPath(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? PieceKind::None : PieceKindOfExtension(name.substr(dot));
}

}  // namespace tap
