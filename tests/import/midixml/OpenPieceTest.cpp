// The open verbs by piece kind: a path is opened by its kind's verb without any dialog, the menu
// commands ask their kind's filter, and a re-read follows the kind the open left.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "SmallPieces.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "commands/BeforeReReading.h"
#include "commands/OpenMidiCommands.h"
#include "commands/OpenMusicXmlCommand.h"
#include "commands/OpenPiece.h"
#include "commands/ReReadPiece.h"

namespace tap::test {
namespace {

using Texts = std::vector<std::string>;

struct ByPathCase {
    const char* name;
    const char* text;
    PieceKind kind;
    Texts messages;
};

TEST(OpenPieceFile, OpensEachKindByItsPathWithoutAskingForAFile) {
    TempFolder folder;
    // A stand-in converter that writes the MidiXML of the piece, as korvexal would.
    const std::string fixture = folder.Write("fixture.txt", kTwoVoicesMidiXml);
    const std::string converter = folder.Write("fake-korvexal", "#!/bin/sh\ncp '" + fixture + "' \"$3\"\n");
    ::chmod(converter.c_str(), 0755);
    const ByPathCase cases[] = {
        {"song.mid", "MThd", PieceKind::Midi,
         {"The program has generated the midiXML file: song.midxml (in the same folder).\r\n"
          "From now you can open this file directly."}},
        {"tune.midxml", kTwoVoicesMidiXml, PieceKind::MidiXml, {}},
        {"tune.xmid", kTwoVoicesMidiXml, PieceKind::MidiXml, {}},
        {"score.musicxml", kTwoVoicesMusicXml, PieceKind::MusicXml, {kMusicEditorAdvice}},
    };
    for (const ByPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.p.converterPath = converter;
        const std::string path = folder.Write(c.name, c.text);
        EXPECT_TRUE(OpenPieceFile(t.p, path));
        EXPECT_TRUE(t.ui.fileFilters.empty());
        EXPECT_EQ(t.ui.messages, c.messages);
        EXPECT_EQ(t.p.files.Fitxer, path);
        EXPECT_EQ(t.p.settings.OpenPieceKind, c.kind);
        EXPECT_GT(t.p.score.SlotCount[kRightHand], 0);
        // Read again by the kind the open left.
        t.ui.messages.clear();
        ClearScore(t.p);
        EXPECT_TRUE(ReReadByKind(t.p));
        EXPECT_GT(t.p.score.SlotCount[kRightHand], 0);
        EXPECT_TRUE(t.ui.messages.empty());
    }
}

TEST(OpenPieceFile, APathOfNoKindIsLeftAloneAndNoPieceIsReadAgain) {
    TempFolder folder;
    TestProgram t;
    EXPECT_FALSE(OpenPieceFile(t.p, folder.Write("notes.txt", kTwoVoicesMidiXml)));
    EXPECT_TRUE(t.ui.fileFilters.empty());
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.p.files.Fitxer, "");
    EXPECT_EQ(t.p.settings.OpenPieceKind, PieceKind::None);
    EXPECT_FALSE(ReReadByKind(t.p));
}

TEST(OpenMenus, EachMenuCommandAsksForAFileWithItsKindsFilter) {
    const struct {
        bool (*menu)(Program&);
        PieceKind kind;
    } cases[] = {{&mnuOpenItem2_Click, PieceKind::Midi},
                 {&mnuOpenItem3_Click, PieceKind::MidiXml},
                 {&mnuOpenItem_Click, PieceKind::MusicXml}};
    for (const auto& c : cases) {
        TestProgram t;
        EXPECT_FALSE(c.menu(t.p));  // the dialog is cancelled
        EXPECT_EQ(t.ui.fileFilters, Texts{std::string(RowOfKind(c.kind).dialogFilter)});
        EXPECT_EQ(t.p.settings.OpenPieceKind, PieceKind::None);
    }
}

}  // namespace
}  // namespace tap::test
