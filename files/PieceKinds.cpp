/*
 * Keeps one row per kind of piece that can be opened and answers lookups from it: by kind, by
 * exact extension, or by the extension of a path's last name. It also joins the extensions into
 * lists for messages and usage lines.
 */
#include "files/PieceKinds.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "files/InputFile.h"

namespace tap {
namespace {

// The extensions exactly as the open commands have always accepted them.
constexpr std::array<std::string_view, 4> kMidiExtensions{".mid", ".MID", ".midi", ".MIDI"};
constexpr std::array<std::string_view, 2> kMidiXmlExtensions{".midxml", ".xmid"};
// MusicXML's own extension and its compressed form, which the normaliser reads, besides ".xml".
constexpr std::array<std::string_view, 4> kMusicXmlExtensions{".xml", ".XML", ".musicxml", ".mxl"};

// Row order is the File menu's order and sets the order of every joined list below.
constexpr std::array<PieceKindRow, 3> kRows{{
    {PieceKind::Midi, kMidiExtensions, "*.mid", kMaxMidiBytes, "MIDI file"},
    {PieceKind::MidiXml, kMidiXmlExtensions, "*.midxml", kMaxMidiXmlBytes, "MidiXML file"},
    {PieceKind::MusicXml, kMusicXmlExtensions, "MusicXML *.xml *.musicxml *.mxl", kMaxMusicXmlBytes, "MusicXML file"},
}};

// Returned for None and for any kind absent from kRows: no extensions, cap 0.
constexpr PieceKindRow kNoKind{PieceKind::None, {}, "", 0, "piece"};

// Only upper-case letters disqualify; dots pass.
bool LowerCase(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isupper(c); });
}

}  // namespace

std::span<const PieceKindRow> PieceKindRows() { return kRows; }

const PieceKindRow& RowOfKind(PieceKind kind) {
    for (const PieceKindRow& row : kRows)
        if (row.kind == kind) return row;
    return kNoKind;
}

// Matches case exactly: ".Mid" gives None, since it is not one of the spellings in the Midi row.
PieceKind PieceKindOfExtension(std::string_view extension) {
    for (const PieceKindRow& row : kRows)
        if (std::find(row.extensions.begin(), row.extensions.end(), extension) != row.extensions.end())
            return row.kind;
    return PieceKind::None;
}

PieceKind PieceKindOfPath(std::string_view path) {
    // Only the last name is searched for a dot, so "/a.b/song" has no extension and gives None.
    const auto slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? PieceKind::None : PieceKindOfExtension(name.substr(dot));
}

std::string OpenableExtensions() {
    // The separator is added only once text is not empty, so it falls between entries and never
    // leads.
    std::string text;
    for (const PieceKindRow& row : kRows)
        for (std::string_view extension : row.extensions) (text += text.empty() ? "" : ", ") += extension;
    return text;
}

// Keeps only lower-case spellings: the MusicXml row with "/" gives ".xml/.musicxml/.mxl", leaving
// ".XML" out.
std::string UsageExtensions(const PieceKindRow& row, std::string_view separator) {
    std::string text;
    for (std::string_view extension : row.extensions)
        if (LowerCase(extension)) (text += text.empty() ? "" : separator) += extension;
    return text;
}

std::string UsageExtensions() {
    std::string text;
    for (const PieceKindRow& row : kRows) (text += text.empty() ? "" : ", ") += UsageExtensions(row, "/");
    return text;
}

}  // namespace tap
