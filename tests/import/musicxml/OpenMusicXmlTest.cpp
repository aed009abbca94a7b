/*
 * Tests opening a MusicXML piece, either through the menu command with a recorded dialog answer or
 * through OpenMusicXmlFile with a path, against a TestProgram whose UI records messages, offered
 * file filters and queued dialog answers. The fixture loads an earlier one-bar piece and a report,
 * so each test can tell whether a refused or failed open kept them or cleared them. Pieces are
 * written into a TempFolder, and a ManualClock set as the program's wait clock lets a test write a
 * file only after the reader has waited a given time. The checks cover the order of messages, with
 * the editor advice first, the names taken from the path, the hand mode in force, the score slots,
 * the report boxes, and reading again after ClearScore.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ManualClock.h"
#include "MusicXmlPiece.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "commands/OpenMusicXmlCommand.h"
#include "commands/BeforeReReading.h"
#include "commands/ReReadPiece.h"
#include "files/FileLines.h"

namespace tap {
namespace {

using test::Attributes;
using test::Backup;
using test::Bar;
using test::ManualClock;
using test::Note;
using test::Part;
using test::Score;

class OpeningMusicXml : public ::testing::Test {
protected:
    test::TestProgram tp;
    Program& p = tp.p;
    test::TempFolder folder;

    // Fills slot 0 of bar 1 with "Cn4-11", makes bar 1 the last, enables Command_var_hands and
    // writes to Text2, so each test can check which of these an open keeps and which it resets.
    void SetUp() override {
        // An earlier piece, which a refused open must leave in place.
        p.score.SlotCount = {1, 0};
        p.score.SetSlotNotesOn(0, 1, "Cn4-11");
        p.score.LastBar = 1;
        p.form.Command_var_hands.SetEnabled(true);
        p.form.Text2.SetText("earlier report");
    }
};

// No dialog answer is queued, so the dialog is cancelled. The MusicXML filter was still offered,
// but no advice is shown, the file name is cleared, Text2 falls back to a single space and the
// hands button is disabled, while the earlier notes stay.
TEST_F(OpeningMusicXml, ACancelledDialogChangesNothingButTheReportBox) {
    p.files.Fitxer = "C:\\music\\old.xml";
    mnuOpenItem_Click(p);
    EXPECT_TRUE(tp.ui.messages.empty()) << "the advice is for a piece chosen";
    EXPECT_EQ(tp.ui.fileFilters, (std::vector<std::string>{std::string(RowOfKind(PieceKind::MusicXml).dialogFilter)}));
    EXPECT_EQ(p.files.Fitxer, "");
    EXPECT_EQ(p.form.Text2.Text(), " ");
    EXPECT_FALSE(p.form.Command_var_hands.Enabled());
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Cn4-11");
}

// One path and the three names the command takes from it. fileName is everything after the last
// separator, and withoutExtension is everything before the last dot, so "my.song.Xml" gives
// "my.song" and the extension keeps its written case.
struct RefusedName {
    const char* path;
    const char* fileName;
    const char* withoutExtension;
    const char* extension;
};

class RefusedExtension : public OpeningMusicXml, public ::testing::WithParamInterface<RefusedName> {};

// The queued path is taken by the dialog, and the names are set before the extension is refused.
// The refusal comes after the advice, the earlier notes remain, and OpenPieceKind is not switched
// to MusicXml.
TEST_P(RefusedExtension, IsToldAfterTheNamesAreSetAndTheEarlierPieceStays) {
    tp.ui.fileAnswers.push_back(GetParam().path);
    mnuOpenItem_Click(p);
    EXPECT_EQ(tp.ui.messages, (std::vector<std::string>{kMusicEditorAdvice, kNotXmlExtensionMessage}));
    EXPECT_EQ(p.files.Fitxer, GetParam().path);
    EXPECT_EQ(p.files.FitxerXML, GetParam().fileName);
    EXPECT_EQ(p.files.FitxerNoExt, GetParam().withoutExtension);
    EXPECT_EQ(p.files.Extensio, GetParam().extension);
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Cn4-11");
    EXPECT_NE(p.settings.OpenPieceKind, PieceKind::MusicXml);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedExtension,
    ::testing::Values(RefusedName{"C:\\music\\my.song.Xml", "my.song.Xml", "C:\\music\\my.song", ".Xml"},
                      RefusedName{"/scores/song.MXL", "song.MXL", "/scores/song", ".MXL"},
                      RefusedName{"C:\\music\\song", "song", "C:\\music\\song", ""}));

TEST_F(OpeningMusicXml, ReadsThePieceWithTheHandModeInForceThenItsMapThenStops) {
    const std::string piece =
        folder.Write("my.song.xml",
                     Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 8, 1) + Backup(8) +
                                                                      Note("C", 3, 8, 2)))));
    // The map says 5 bars: read after the piece, it has the last word.
    std::string map = "5\r\n4\r\n64\r\n";
    // One empty line for each of bars 0 to 5, then one "0" line for each, six of each after the
    // three header lines.
    for (int bar = 0; bar <= 5; ++bar) map += "\r\n";
    for (int bar = 0; bar <= 5; ++bar) map += "0\r\n";
    folder.Write("my.song.map", map);

    // Option2 with voice 1 on the right and voice 2 on the left asks for two hands. The kind
    // starts as Midi so the switch can be seen, VoiceLevel[3] is set so its reset to 0 can be
    // seen, and Command1 off with Command2 on lets the end state show the player stopped.
    p.form.Option2.SetValue(true);
    p.settings.RightHandVoices = "1";
    p.settings.LeftHandVoices = "2";
    p.settings.OpenPieceKind = PieceKind::Midi;
    p.live.SplitNote.store(60);
    p.live.VoiceLevel[3] = 40;
    p.form.Command1.SetEnabled(false);
    p.form.Command2.SetEnabled(true);
    tp.ui.fileAnswers.push_back(piece);

    mnuOpenItem_Click(p);

    EXPECT_EQ(tp.ui.messages, (std::vector<std::string>{kMusicEditorAdvice}));
    EXPECT_EQ(p.files.FitxerXML, "my.song.xml");
    EXPECT_EQ(p.files.FitxerNoExt, folder / "my.song");
    EXPECT_EQ(p.settings.OpenPieceKind, PieceKind::MusicXml);
    // Both hands have notes in the ranges carried over: the two-hands mode is in force whole.
    EXPECT_EQ(p.live.SplitNote.load(), 64);
    EXPECT_TRUE(p.live.TwoHands.load());
    EXPECT_EQ(p.live.VoiceLevel[3].load(), 0);
    // Voice 1's C5 goes to slot 0 and voice 2's C3 to slot 1. The code after the dash is 11 for
    // voice 1 and 12 for voice 2.
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Cn5-11");
    EXPECT_EQ(p.score.SlotNotesOn(1, 1), "Cn3-12");
    EXPECT_EQ(p.score.LastBar, 5);
    // rfind with position 0 matches only at the start, so this checks that the report begins with
    // the voice and bar counts and that the earlier report is gone.
    EXPECT_EQ(p.form.Text2.Text().rfind(" No. of voices:2\r\nMeasures:1\r\n", 0), 0u) << p.form.Text2.Text();
    EXPECT_EQ(p.form.Label4.Text(), "MusicXML File: my.song.xml");
    EXPECT_EQ(p.form.Label4.FontSize(), 12);
    EXPECT_TRUE(p.form.Label4.Bold());
    EXPECT_FALSE(p.form.Command_var_hands.Enabled());
    // Stopped at the end.
    EXPECT_TRUE(p.form.Command1.Enabled());
    EXPECT_FALSE(p.form.Command2.Enabled());
}

// Same refused names, but the path is passed to OpenMusicXmlFile directly, so no filter is offered
// and the call returns false.
class OpenedWithoutDialog : public OpeningMusicXml, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(OpenedWithoutDialog, ARefusedExtensionIsToldAfterTheAdviceAndNothingIsRead) {
    EXPECT_FALSE(OpenMusicXmlFile(p, GetParam().path));
    EXPECT_EQ(tp.ui.messages, (std::vector<std::string>{kMusicEditorAdvice, kNotXmlExtensionMessage}));
    EXPECT_TRUE(tp.ui.fileFilters.empty());
    EXPECT_EQ(p.files.FitxerXML, GetParam().fileName);
    // Unlike the menu case, the report and the file label are reset, yet the earlier notes are
    // kept.
    EXPECT_EQ(p.form.Text2.Text(), " ");
    EXPECT_EQ(p.form.Label4.Text(), "");
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Cn4-11");
}

INSTANTIATE_TEST_SUITE_P(
    Names, OpenedWithoutDialog,
    ::testing::Values(RefusedName{"C:\\music\\my.song.Xml", "my.song.Xml", "C:\\music\\my.song", ".Xml"},
                      RefusedName{"/scores/song.MXL", "song.MXL", "/scores/song", ".MXL"}));

TEST_F(OpeningMusicXml, WithoutADialogTheReadersTextsMessagesAndRangesReachTheProgramInOrder) {
    // The header gives a movement title and one credit; no composer element appears, so the
    // earlier composer must survive.
    const std::string header =
        "<score-partwise version=\"3.1\">\n  <movement-title>Three Parts</movement-title>\n"
        "  <credit page=\"1\">\n    <credit-words default-x=\"1\">First page</credit-words>\n    </credit>\n";
    // 6 is the largest divisions value: the 4 of each of the first two parts conflicts with it.
    const std::string text =
        header + Part("P1", Bar("<measure number=\"1\">", Attributes(4) + Note("C", 5, 4, 1) + Note("D", 5, 12, 1))) +
        Part("P2", Bar("<measure number=\"1\">", Attributes(4) + Note("E", 4, 16, 1))) +
        Part("P3", Bar("<measure number=\"1\">", Attributes(6) + Note("C", 3, 24, 1))) + "  </score-partwise>\n";
    // The file appears only after the line reader's first round past its patience.
    const std::string piece = folder / "trio.XML";
    ManualClock clock;
    // onPause receives the clock's time at each pause. The file is written only once 9 seconds
    // have passed, so the open succeeds only if the reader keeps waiting that long.
    clock.onPause = [&](WaitClock::Duration now) {
        if (now >= std::chrono::seconds(9)) folder.Write("trio.XML", text);
    };
    p.waitClock = &clock;
    p.settings.Title = "earlier title";
    p.settings.Composer = "earlier composer";
    p.settings.RightHandVoices = "2";
    p.settings.LeftHandVoices = "1";
    // Text2 starts at size 8 so the change to the report's size 10 bold is visible.
    p.form.Text2.SetFont(8, true);

    EXPECT_TRUE(OpenMusicXmlFile(p, piece));

    // The advice comes first, as from the menu; the same message of one reading is shown once,
    // with its count.
    EXPECT_EQ(tp.ui.messages, (std::vector<std::string>{kMusicEditorAdvice, "conflicte amb <divisions> (2 times)"}));
    // The title comes from movement-title and Pag1 from the first credit-words.
    EXPECT_EQ(p.settings.Title, "Three Parts");
    EXPECT_EQ(p.settings.Composer, "earlier composer");  // the file names none
    EXPECT_EQ(p.settings.Pag1, "First page");
    // Option1 is selected: every voice went to the right hand, and the ranges say so.
    EXPECT_EQ(p.settings.RightHandVoices, "1-100");
    EXPECT_EQ(p.settings.LeftHandVoices, "0");
    // The three parts' first notes start together and form one chord in slot 0, listed low to
    // high: C3 from P3, E4 from P2 and C5 from P1. Their codes 13, 12 and 11 follow in the same
    // order, since the parts are read as voices 1 to 3.
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Cn3En4Cn5-13-12-11");
    EXPECT_EQ(p.score.SlotCount[1], 0);
    EXPECT_EQ(p.score.VoiceCount, 3);
    // The report is exact: the title line, the credit, then the voice and bar counts, each ended
    // by CRLF.
    EXPECT_EQ(p.form.Text2.Text(), " Title: Three Parts\r\nFirst page\r\nNo. of voices:3\r\nMeasures:1\r\n");
    EXPECT_EQ(p.form.Text2.FontSize(), 10);
    EXPECT_TRUE(p.form.Text2.Bold());
    EXPECT_EQ(p.form.Label4.Text(), "MusicXML File: trio.XML");
}

// No onPause is set, so the file never appears. The reader waits, then gives up with the system's
// reason in the message.
TEST_F(OpeningMusicXml, AFileThatCannotBeOpenedIsWaitedForThenGivenUpAsNotRead) {
    ManualClock clock;
    p.waitClock = &clock;
    EXPECT_FALSE(OpenMusicXmlFile(p, folder / "missing.xml"));
    EXPECT_EQ(tp.ui.messages, (std::vector<std::string>{kMusicEditorAdvice, "The file " + folder / "missing.xml" +
                                                                                " cannot be opened: No such file or directory"}));
    EXPECT_EQ(p.form.Text2.Text(), " ");
    EXPECT_EQ(p.form.Label4.Text(), "");
    // A failed read still clears the earlier piece and sets the kind to MusicXml.
    EXPECT_EQ(p.score.SlotCount, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "");  // the earlier piece is gone
    EXPECT_EQ(p.settings.OpenPieceKind, PieceKind::MusicXml);
}

TEST_F(OpeningMusicXml, TheAdviceIsGivenOncePerPieceWhenPiecesAreRemembered) {
    const std::string piece = Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 8, 1))));
    const std::string first = folder.Write("first.xml", piece);
    const std::string second = folder.Write("second.xml", piece);
    // With piecesFolder set, a file already opened is remembered: the order first, first, second,
    // first gives the advice only on the first and third opens.
    p.piecesFolder = folder / "remembered";
    const struct {
        const std::string& path;
        bool advised;
    } opens[] = {{first, true}, {first, false}, {second, true}, {first, false}};
    for (const auto& open : opens) {
        tp.ui.messages.clear();
        EXPECT_TRUE(OpenMusicXmlFile(p, open.path));
        EXPECT_EQ(tp.ui.messages, open.advised ? std::vector<std::string>{kMusicEditorAdvice}
                                               : std::vector<std::string>{}) << open.path;
    }
}

// A hand mode carried to a new piece is in force whole or not at all.
TEST_F(OpeningMusicXml, ANewPieceTakesTheTwoHandsWholeOrStartsInAllVoices) {
    // twoVoices has voice 1 at C5 and voice 2 at C3 at the same time, while oneVoice has only
    // voice 1, with E5 then F5.
    const std::string twoVoices = Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 8, 1) +
                                                                              Backup(8) + Note("C", 3, 8, 2))));
    const std::string oneVoice =
        Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("E", 5, 4, 1) + Note("F", 5, 4, 1))));
    const struct {
        const char* name;
        const std::string& piece;
        const char* right;
        const char* left;
        bool twoHands;
        const char* leftLabel;
        const char* firstRightChord;
    } cases[] = {
        {"both hands find notes", twoVoices, "1", "2", true, "2", "Cn5-11"},
        {"the left hand's voice is not in the piece", oneVoice, "1", "2", false, "", "En5-11"},
        {"the right hand's voice is not in the piece", twoVoices, "3", "2", false, "", "Cn3Cn5-12-11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh TestProgram so nothing carries over, and statusNote collects the
        // notes so the test can check that exactly one was given.
        test::TestProgram fresh;
        Program& q = fresh.p;
        std::vector<std::string> notes;
        q.statusNote = [&notes](const std::string& note) { notes.push_back(note); };
        q.form.Option2.SetValue(true);
        q.live.TwoHands.store(true);
        q.settings.RightHandVoices = c.right;
        q.settings.LeftHandVoices = c.left;
        q.settings.SplitNoteText = "60";
        // Label5 starts with the left range and must be cleared when the mode falls back to all
        // voices.
        q.form.Label5.SetText(c.left);

        EXPECT_TRUE(OpenMusicXmlFile(q, folder.Write("piece.xml", c.piece)));

        EXPECT_EQ(q.form.Option2.Value(), c.twoHands);
        EXPECT_EQ(q.form.Option1.Value(), !c.twoHands);
        EXPECT_EQ(q.live.TwoHands.load(), c.twoHands);
        // When two hands are kept, SplitNote comes from SplitNoteText, 60 here; otherwise it is 0.
        EXPECT_EQ(q.live.SplitNote.load(), c.twoHands ? 60 : 0);
        EXPECT_EQ(q.form.Label5.Text(), c.leftLabel);
        EXPECT_EQ(q.score.SlotNotesOn(kRightHand, 1), c.firstRightChord);
        EXPECT_EQ(q.score.SlotCount[kLeftHand] > 0, c.twoHands);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind(c.twoHands ? "Left hand + Right hand kept" : "All voices", 0), 0u) << notes[0];
        // One report: the read given up is not left above the one in force.
        const std::string& report = q.form.Text2.Text();
        // find and rfind agree only when the text appears at most once, so the report cannot hold
        // both the abandoned two-hands read and the all-voices read.
        EXPECT_EQ(report.find("No. of voices"), report.rfind("No. of voices")) << report;
    }
}

TEST_F(OpeningMusicXml, ReadingAgainTakesTheFileAsItIsNowWithTheHandRangesInForce) {
    const std::string path = folder.Write(
        "piece.xml", Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 8, 1)))));
    ASSERT_TRUE(OpenMusicXmlFile(p, path));
    tp.ui.messages.clear();
    // The file is rewritten with two voices after the first open, so reading again must take the
    // new D notes rather than the C that was read before.
    folder.Write("piece.xml", Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("D", 5, 8, 1) +
                                                                         test::Backup(8) + Note("D", 3, 8, 2)))));
    p.form.Option2.SetValue(true);
    p.settings.RightHandVoices = "1";
    p.settings.LeftHandVoices = "2";
    // Text2 holds "kept ", and the new report is added after it on a line of its own instead of
    // replacing it.
    p.form.Text2.SetText("kept ");

    ClearScore(p);
    ReReadMusicXml(p);

    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "Dn5-11");
    EXPECT_EQ(p.score.SlotNotesOn(1, 1), "Dn3-12");
    EXPECT_EQ(p.settings.RightHandVoices, "1");
    EXPECT_EQ(p.settings.LeftHandVoices, "2");
    EXPECT_EQ(p.form.Text2.Text(), "kept \r\nNo. of voices:2\r\nMeasures:1\r\n");
    EXPECT_EQ(p.form.Label4.Text(), "MusicXML File: piece.xml");
    EXPECT_TRUE(tp.ui.messages.empty()) << "the report of the reading starts on a line of its own";

    // A piece of another kind is not read as MusicXML.
    p.settings.OpenPieceKind = PieceKind::None;
    // With the kind set to None, ReReadMusicXml reads nothing: the slot stays empty and the report
    // is not touched.
    ClearScore(p);
    ReReadMusicXml(p);
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "");
    EXPECT_EQ(p.form.Text2.Text(), "kept \r\nNo. of voices:2\r\nMeasures:1\r\n");
}

}  // namespace
}  // namespace tap

namespace tap {
namespace {

// Files that give nothing to strike are failures, each told in one message that says why.
TEST_F(OpeningMusicXml, AFileWithNothingToStrikeIsNotReadAndSaysWhatItFoundAndWhy) {
    // A rest with only a duration and no voice, written twice to fill the bar.
    const std::string rests = "      <note>\n        <rest/>\n        <duration>8</duration>\n        </note>\n";
    const struct {
        const char* name;
        std::string text;
        // Each string must appear somewhere in the single message that follows the advice. Rests
        // and grace notes are both counted among the notes found.
        std::vector<std::string> told;  // parts of the one message
    } cases[] = {
        {"rests only", Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + rests + rests))),
         {kNothingToPlayMessage, "1 part and 2 notes were found", "2 rests"}},
        {"grace notes only",
         Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 0, 1, false, "<grace/>\n")))),
         {kNothingToPlayMessage, "1 part and 1 note were found", "1 grace notes"}},
        {"not well-formed", "<score-partwise>\n  <part id=\"P1\">\n  </score-partwise>\n",
         {kNotReadMessage, "bad.xml", "line 3, column 5"}},
    };
    for (const auto& c : cases) {
        tp.ui.messages.clear();
        // Every case writes to the same bad.xml, which is why that name is expected in the
        // not-well-formed message.
        const std::string path = folder.Write("bad.xml", c.text);
        EXPECT_FALSE(OpenMusicXmlFile(p, path)) << c.name;
        ASSERT_EQ(tp.ui.messages.size(), 2u) << c.name;
        EXPECT_EQ(tp.ui.messages[0], kMusicEditorAdvice);
        for (const std::string& part : c.told)
            EXPECT_NE(tp.ui.messages[1].find(part), std::string::npos) << c.name << ": " << tp.ui.messages[1];
        // The failure message is also written into the report box, and no slot receives a chord.
        EXPECT_NE(p.form.Text2.Text().find(tp.ui.messages[1]), std::string::npos) << c.name;
        EXPECT_EQ(p.score.SlotCount, (std::array<int, 2>{0, 0})) << c.name;
    }
}

// MusicXML's own extension opens like .xml.
TEST_F(OpeningMusicXml, AMusicXmlExtensionOpensThroughTheSameCommand) {
    // A .musicxml name goes through the same command and sets the same file label.
    const std::string piece = folder.Write("one.musicxml", Score(Part("P1", Bar("<measure number=\"1\">",
                                                                                    Attributes(2) + Note("E", 4, 8, 1)))));
    EXPECT_TRUE(OpenMusicXmlFile(p, piece));
    EXPECT_EQ(p.score.SlotNotesOn(0, 1), "En4-11");
    EXPECT_EQ(p.form.Label4.Text(), "MusicXML File: one.musicxml");
}

}  // namespace
}  // namespace tap
