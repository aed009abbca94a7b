// The one table of piece kinds: extensions, dialog filters, caps, and the lists drawn from it.
#include <gtest/gtest.h>

#include "files/InputFile.h"
#include "files/PieceFileNames.h"
#include "files/PieceKinds.h"

namespace tap {
namespace {

// Extensions match only in the spellings listed: "song.Mid" and "song.Mxl" name no kind. Only the
// last extension of the final path part counts, so "album.mid/song" and "song.mid.txt" give None.
TEST(PieceKinds, EachExtensionAnOpenCommandTakesNamesItsKindAndNoOtherDoes) {
    const struct {
        const char* path;
        PieceKind kind;
    } cases[] = {
        {"song.mid", PieceKind::Midi},          {"/a/song.MID", PieceKind::Midi},
        {"song.midi", PieceKind::Midi},         {"song.MIDI", PieceKind::Midi},
        {"song.midxml", PieceKind::MidiXml},    {"C:\\x\\song.xmid", PieceKind::MidiXml},
        {"song.xml", PieceKind::MusicXml},      {"song.XML", PieceKind::MusicXml},
        {"song.musicxml", PieceKind::MusicXml}, {"/a/song.mxl", PieceKind::MusicXml},
        {"song.Mxl", PieceKind::None},          {"song.mxl.zip", PieceKind::None},
        {"song.Mid", PieceKind::None},          {"song.MIDXML", PieceKind::None},
        {"song", PieceKind::None},              {"album.mid/song", PieceKind::None},
        {"song.mid.txt", PieceKind::None},      {"", PieceKind::None},
    };
    // Each path's kind is checked, with the path printed on failure.
    for (const auto& c : cases) EXPECT_EQ(PieceKindOfPath(c.path), c.kind) << c.path;
}

// Each kind's dialog filter, cap and file name as the open commands have always used them; every
// extension of a row names that row's kind.
TEST(PieceKinds, EachKindHasItsFilterCapAndNameAndOwnsItsExtensions) {
    const struct {
        PieceKind kind;
        const char* filter;
        std::uint64_t maxBytes;
        const char* what;
    } cases[] = {
        {PieceKind::Midi, "*.mid", kMaxMidiBytes, "MIDI file"},
        {PieceKind::MidiXml, "*.midxml", kMaxMidiXmlBytes, "MidiXML file"},
        {PieceKind::MusicXml, "MusicXML *.xml *.musicxml *.mxl", kMaxMusicXmlBytes, "MusicXML file"},
        {PieceKind::None, "", 0, "piece"},
    };
    // Each row, including the one for None, is looked up by its kind. Each extension a row lists
    // must map back to that row's kind.
    for (const auto& c : cases) {
        const PieceKindRow& row = RowOfKind(c.kind);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.dialogFilter, c.filter);
        EXPECT_EQ(row.maxBytes, c.maxBytes);
        EXPECT_EQ(row.fileWhat, c.what);
        for (std::string_view extension : row.extensions) EXPECT_EQ(PieceKindOfExtension(extension), c.kind) << extension;
    }
    // PieceKindRows holds three rows; RowOfKind still answers for None.
    EXPECT_EQ(PieceKindRows().size(), 3u);
}

TEST(PieceKinds, TheListsOfExtensionsAreDrawnFromTheTable) {
    // The list follows the table's row order and each row's order of extensions.
    EXPECT_EQ(OpenableExtensions(), ".mid, .MID, .midi, .MIDI, .midxml, .xmid, .xml, .XML, .musicxml, .mxl");
    EXPECT_EQ(UsageExtensions(), ".mid/.midi, .midxml/.xmid, .xml/.musicxml/.mxl");
    // A single row can be listed with a separator chosen by the caller.
    EXPECT_EQ(UsageExtensions(RowOfKind(PieceKind::MusicXml), ", "), ".xml, .musicxml, .mxl");
}

// The extension is swapped for ".midxml" and the stem keeps its case. A dot in a folder name is
// not taken for the extension.
TEST(ConvertedMidiXmlPath, EveryMidiSpellingGivesAFileOpenMidiXmlOpens) {
    const struct {
        const char* midi;
        const char* midiXml;
    } cases[] = {
        {"/a/song.mid", "/a/song.midxml"},   {"/a/song.midi", "/a/song.midxml"},
        {"/a/SONG.MID", "/a/SONG.midxml"},   {"C:\\x\\song.MIDI", "C:\\x\\song.midxml"},
        {"/a.b/song.mid", "/a.b/song.midxml"},
    };
    for (const auto& c : cases) {
        FileNames files;
        DeriveFileNames(files, c.midi);
        const std::string converted = ConvertedMidiXmlPath(files);
        EXPECT_EQ(converted, c.midiXml) << c.midi;
        EXPECT_EQ(PieceKindOfPath(converted), PieceKind::MidiXml) << converted;
    }
}

}  // namespace
}  // namespace tap
