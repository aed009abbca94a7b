#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MusicXmlFixtures.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "commands/OpenMusicXmlCommand.h"

namespace tap {
namespace {

namespace fs = std::filesystem;
using test::Attributes;
using test::Backup;
using test::Bar;
using test::Note;
using test::Part;
using test::Score;

class OpeningMusicXml : public ::testing::Test {
protected:
    test::TestProgram tp;
    Program& p = tp.p;
    test::TempFolder folder;

    void SetUp() override {
        // An earlier piece, which a refused open must leave in place.
        p.score.SlotCount = {1, 0};
        p.score.SetSlotNotesOn(0, 1, "Cn4-11");
        p.score.LastBar = 1;
        p.form.Command_var_hands.SetEnabled(true);
        p.form.Text2.SetText("earlier report");
    }
};

TEST_F(OpeningMusicXml, ACancelledDialogChangesNothingButTheAdviceAndTheReportBox) {
    p.files.Fitxer = "C:\\music\\old.xml";
    mnuOpenItem_Click(p);
    EXPECT_EQ(tp.ui.messages, (std::vector<std::string>{kMusicEditorAdvice}));
    EXPECT_EQ(tp.ui.fileFilters, (std::vector<std::string>{"*.xml"}));
    EXPECT_EQ(p.files.Fitxer, "");
    EXPECT_EQ(p.form.Text2.Text(), " ");
    EXPECT_FALSE(p.form.Command_var_hands.Enabled());
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Cn4-11");
}

struct RefusedName {
    const char* path;
    const char* fileName;
    const char* withoutExtension;
    const char* extension;
};

class RefusedExtension : public OpeningMusicXml, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedExtension, IsToldAfterTheNamesAreSetAndTheEarlierPieceStays) {
    tp.ui.fileAnswers.push_back(GetParam().path);
    mnuOpenItem_Click(p);
    EXPECT_EQ(tp.ui.messages, (std::vector<std::string>{kMusicEditorAdvice, kNotXmlExtensionMessage}));
    EXPECT_EQ(p.files.Fitxer, GetParam().path);
    EXPECT_EQ(p.files.FitxerXML, GetParam().fileName);
    EXPECT_EQ(p.files.FitxerNoExt, GetParam().withoutExtension);
    EXPECT_EQ(p.files.Extensio, GetParam().extension);
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Cn4-11");
    EXPECT_FALSE(p.settings.PieceIsMusicXml);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedExtension,
    ::testing::Values(RefusedName{"C:\\music\\my.song.Xml", "my.song.Xml", "C:\\music\\my.song", ".Xml"},
                      RefusedName{"/scores/song.musicxml", "song.musicxml", "/scores/song", ".musicxml"},
                      RefusedName{"C:\\music\\song", "song", "C:\\music\\song", ""}));

TEST_F(OpeningMusicXml, ReadsThePieceWithTheHandModeInForceThenItsMapThenStops) {
    const std::string piece =
        folder.Write("my.song.xml",
                     Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 8, 1) + Backup(8) +
                                                                      Note("C", 3, 8, 2)))));
    // The map says 5 bars: read after the piece, it has the last word.
    std::string map = "5\r\n4\r\n64\r\n";
    for (int bar = 0; bar <= 5; ++bar) map += "\r\n";
    for (int bar = 0; bar <= 5; ++bar) map += "0\r\n";
    folder.Write("my.song.map", map);

    p.form.Option2.SetValue(true);
    p.settings.RightHandVoices = "1";
    p.settings.LeftHandVoices = "2";
    p.settings.PieceIsMidi = true;
    p.live.SplitNote.store(60);
    p.live.VoiceLevel[3] = 40;
    p.form.Command1.SetEnabled(false);
    p.form.Command2.SetEnabled(true);
    tp.ui.fileAnswers.push_back(piece);

    mnuOpenItem_Click(p);

    EXPECT_EQ(tp.ui.messages, (std::vector<std::string>{kMusicEditorAdvice}));
    EXPECT_EQ(p.files.FitxerXML, "my.song.xml");
    EXPECT_EQ(p.files.FitxerNoExt, folder / "my.song");
    EXPECT_TRUE(p.settings.PieceIsMusicXml);
    EXPECT_FALSE(p.settings.PieceIsMidi);
    EXPECT_EQ(p.live.SplitNote.load(), 0);
    EXPECT_EQ(p.live.VoiceLevel[3].load(), 0);
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Cn5-11");
    EXPECT_EQ(p.score.SlotNotesOn(1, 1), "Cn3-12");
    EXPECT_EQ(p.score.LastBar, 5);
    EXPECT_EQ(p.form.Text2.Text().rfind(" No. of voices:2\r\nMeasures:1\r\n", 0), 0u) << p.form.Text2.Text();
    EXPECT_EQ(p.form.Label4.Text(), "MusicXML File: my.song.xml");
    EXPECT_EQ(p.form.Label4.FontSize(), 12);
    EXPECT_TRUE(p.form.Label4.Bold());
    EXPECT_FALSE(p.form.Command_var_hands.Enabled());
    // Stopped at the end.
    EXPECT_TRUE(p.form.Command1.Enabled());
    EXPECT_FALSE(p.form.Command2.Enabled());
}

}  // namespace
}  // namespace tap
