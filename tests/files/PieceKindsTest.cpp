// The one table of piece kinds by extension.
#include <gtest/gtest.h>

#include "files/PieceFileNames.h"
#include "files/PieceKinds.h"

namespace tap {
namespace {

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
    for (const auto& c : cases) EXPECT_EQ(PieceKindOfPath(c.path), c.kind) << c.path;
}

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
