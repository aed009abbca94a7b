// The two MIDI open commands: file names, refusals, the converter as a process, the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "Corpus.h"
#include "ManualClock.h"
#include "MidiXmlPiece.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "import/midixml/Converter.h"
#include "commands/OpenMidiCommands.h"
#include "files/DerivedFilePlaces.h"
#include "files/PieceFileNames.h"
#include "commands/PlayCommands.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Start of the notice shown after a conversion. Tests match only this prefix with rfind(..., 0) ==
// 0, because the rest of the notice names the output file and where it was written.
const char* const kGenerated = "The program has generated the midiXML file: ";

// Builds a one-track MidiXML text at 480 ticks per crotchet with time signature 4/2, which the
// report gives as 4 / 4 because the denominator is a power of two. C4 (60) sounds for 480 ticks,
// then E4 (64) for 480 ticks, so an import gives two right-hand slots.
std::string OneNotePiece() {
    TrackText track;
    track.Name("Tune").TimeSignature(4, 2).On(0, 60).Off(480, 60).On(0, 64).Off(480, 64);
    return MidiXmlText(480, {track});
}

// A stand-in converter: a shell script run through the same argument vector as korvexal.
std::string WriteConverter(const TempFolder& folder, const std::string& body) {
    // The shebang lets the file run directly. The command passes it three arguments: script bodies
    // read $2 as the MIDI path and write the MidiXML to $3.
    const std::string path = folder.Write("fake-korvexal", "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

// ---- file names --------------------------------------------------------------------------------

struct NameCase {
    // Each case gives the expected parts of one path. Ruta keeps its trailing separator,
    // FitxerMidi is the last component, FitxerNoExt is the path up to the last dot, and Extensio
    // runs from that dot to the end.
    const char* path;
    const char* ruta;
    const char* fitxerMidi;
    const char* fitxerNoExt;
    const char* extensio;
};

TEST(PieceFileNames, FolderNameAndExtensionComeApartAtEitherSeparator) {
    // The last dot anywhere in the path splits FitxerNoExt from Extensio, even a dot in a folder
    // name. For "/srv/Album.2/song" this gives "/srv/Album" and ".2/song", while Ruta still ends
    // at the last '/' or '\'. A path with no dot has an empty Extensio, and one with no separator
    // has an empty Ruta.
    const NameCase cases[] = {
        {"C:\\music\\song.mid", "C:\\music\\", "song.mid", "C:\\music\\song", ".mid"},
        {"/home/ana/song.mid", "/home/ana/", "song.mid", "/home/ana/song", ".mid"},
        {"/home/ana\\mixed/song.MIDI", "/home/ana\\mixed/", "song.MIDI", "/home/ana\\mixed/song", ".MIDI"},
        {"C:\\Album.2\\song", "C:\\Album.2\\", "song", "C:\\Album", ".2\\song"},
        {"/srv/Album.2/song", "/srv/Album.2/", "song", "/srv/Album", ".2/song"},
        {"/srv/song", "/srv/", "song", "/srv/song", ""},
        {"song.midxml", "", "song.midxml", "song", ".midxml"},
    };
    for (const NameCase& c : cases) {
        FileNames files;
        DeriveFileNames(files, c.path);
        EXPECT_EQ(files.Fitxer, c.path);
        EXPECT_EQ(files.Ruta, c.ruta) << c.path;
        EXPECT_EQ(files.FitxerMidi, c.fitxerMidi) << c.path;
        EXPECT_EQ(files.FitxerNoExt, c.fitxerNoExt) << c.path;
        EXPECT_EQ(files.Extensio, c.extensio) << c.path;
    }
}

// ---- refusals ----------------------------------------------------------------------------------

struct RefusalCase {
    // The menu command under test. It returns false when no piece was read.
    bool (*command)(Program&);
    const char* path;
    const char* message;
};

TEST(OpenMidiCommands, AWrongExtensionIsRefusedAfterTheNamesChangedAndThePieceStays) {
    // The extension check is case sensitive, so "song.Mid" and "song.MIDXML" are refused like a
    // path with no extension at all.
    const char* midi = "This file has not extension '.mid' or '.midi'. Try again or open as MidiXML file";
    const char* midixml = "This file has not extension '.midxml' nor '.xmid'. Try again or open as midi file";
    const RefusalCase cases[] = {
        {&mnuOpenItem2_Click, "/music/song.Mid", midi},      {&mnuOpenItem2_Click, "/music/song", midi},
        {&mnuOpenItem2_Click, "/Album.2/song", midi},        {&mnuOpenItem2_Click, "/music/song.midxml", midi},
        {&mnuOpenItem3_Click, "/music/song.MIDXML", midixml}, {&mnuOpenItem3_Click, "C:\\x\\song.mid", midixml},
    };
    for (const RefusalCase& c : cases) {
        TestProgram t;
        // The converter path leads nowhere, so a refused path that still reached conversion would
        // add a second message.
        t.p.converterPath = "/nonexistent/korvexal";
        // A previous note and report are set so the test can tell what a refusal resets and what
        // it keeps.
        t.p.score.SetSlotNotesOn(kRightHand, 1, "Cn4-11");
        t.p.score.SlotCount = {1, 0};
        t.p.form.Text2.SetText("old report");
        t.ui.fileAnswers.push_back(c.path);
        EXPECT_FALSE(c.command(t.p)) << c.path;
        EXPECT_EQ(t.ui.messages, Texts{c.message}) << c.path;
        // Fitxer already holds the refused path, because the names are derived before the
        // extension is checked.
        EXPECT_EQ(t.p.files.Fitxer, c.path);
        // The report is reset to one blank and the status is emptied. The old note stays in the
        // score, and the kind stays None.
        EXPECT_EQ(t.p.form.Text2.Text(), " ");
        EXPECT_EQ(t.p.form.Label4.Text(), "");
        EXPECT_EQ(t.p.score.SlotNotesOn(kRightHand, 1), "Cn4-11") << c.path;
        EXPECT_EQ(t.p.settings.OpenPieceKind, PieceKind::None);
    }
}

TEST(OpenMidiCommands, ACancelledDialogOnlyEmptiesTheReportAndTheChosenPath) {
    // No file answer is queued, so the scripted dialog behaves as cancelled.
    for (auto command : {&mnuOpenItem2_Click, &mnuOpenItem3_Click}) {
        TestProgram t;
        t.p.files.Fitxer = "/old/piece.mid";
        t.p.files.Ruta = "/old/";
        t.p.form.Text2.SetText("old report");
        command(t.p);
        // Fitxer is cleared but Ruta keeps the earlier folder, so the other derived names are not
        // recomputed on cancel.
        EXPECT_EQ(t.p.files.Fitxer, "");
        EXPECT_EQ(t.p.files.Ruta, "/old/");
        EXPECT_EQ(t.p.form.Text2.Text(), " ");
        EXPECT_TRUE(t.ui.messages.empty());
    }
    // Each command asks for one filter, in call order: "*.mid" for MIDI, then "*.midxml" for
    // MidiXML.
    TestProgram filters;
    mnuOpenItem2_Click(filters.p);
    mnuOpenItem3_Click(filters.p);
    EXPECT_EQ(filters.ui.fileFilters, (Texts{"*.mid", "*.midxml"}));
}

// ---- opening a MidiXML file ------------------------------------------------------------------------

TEST(OpenMidiCommands, AMidiXmlFileIsImportedDirectlyWithoutTheConverter) {
    TempFolder folder;
    // The script only creates this marker, so its absence proves the converter never ran for a
    // .xmid file.
    const std::string marker = folder / "converter-ran";
    const std::string converterPath = std::string(WriteConverter(folder, "touch '" + marker + "'"));
    TestProgram t;
    t.p.converterPath = converterPath;
    // These settings are overwritten by the import: TimeUnitsPerBar becomes empty, NoteDivisor
    // becomes 64 and the kind becomes MidiXml.
    t.p.settings.TimeUnitsPerBar = "3";
    t.p.settings.NoteDivisor = 16;
    t.p.settings.OpenPieceKind = PieceKind::MusicXml;
    t.ui.fileAnswers.push_back(folder.Write("tune.xmid", OneNotePiece()));
    mnuOpenItem3_Click(t.p);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(t.p.files.FitxerMidxml, folder / "tune.xmid");
    // The status shows only the file name after "Midi File: ", in 12-point bold.
    EXPECT_EQ(t.p.form.Label4.Text(), "Midi File: tune.xmid");
    EXPECT_EQ(t.p.form.Label4.FontSize(), 12);
    EXPECT_TRUE(t.p.form.Label4.Bold());
    // Report lines end with CR LF, and the track name and the time signature each have a leading
    // blank.
    EXPECT_EQ(t.p.form.Text2.Text(),
              " Tune\r\n Time signature:  4 / 4\r\nBar: 1 Duration of the bar = 4\r\nNumber of tracks/voices: 1\r\n"
              "Measures: 1\r\n");
    EXPECT_EQ(t.p.settings.TimeUnitsPerBar, "");
    EXPECT_EQ(t.p.settings.NoteDivisor, 64);
    EXPECT_EQ(t.p.settings.OpenPieceKind, PieceKind::MidiXml);
    EXPECT_EQ(t.p.live.SplitNote.load(), 0);
    // Two slots, one for each note of OneNotePiece.
    EXPECT_EQ(t.p.score.SlotCount[0], 2);
}

TEST(OpenMidiCommands, OpeningWhileTwoHandsAreChosenSwitchesToAllVoicesAndReadsThePieceOnce) {
    TempFolder folder;
    TestProgram t;
    // The switch is the command's own step, not a click the form passes on.
    int formClicks = 0;
    // This counts clicks routed to the form's Option1 handler. It stays 0 because the command sets
    // the option values itself.
    t.p.form.Option1.Click = [&] { ++formClicks; };
    t.p.form.Option2.SetValue(true);
    // The two-hands state before the open. Afterwards the right hand takes "1-100", the left hand
    // "0", TwoHands is cleared and every note lands in the right hand.
    t.p.settings.RightHandVoices = "1";
    t.p.settings.LeftHandVoices = "2";
    t.p.live.TwoHands.store(true);
    t.ui.fileAnswers.push_back(folder.Write("tune.midxml", OneNotePiece()));
    mnuOpenItem3_Click(t.p);
    EXPECT_TRUE(t.p.form.Option1.Value());
    EXPECT_FALSE(t.p.form.Option2.Value());
    EXPECT_EQ(formClicks, 0);
    EXPECT_FALSE(t.p.live.TwoHands.load());
    EXPECT_EQ(t.p.settings.RightHandVoices, "1-100");
    EXPECT_EQ(t.p.settings.LeftHandVoices, "0");
    EXPECT_EQ(t.p.score.SlotCount, (std::array<int, 2>{2, 0}));
    EXPECT_EQ(t.p.form.Label4.Text(), "Midi File: tune.midxml");
    EXPECT_EQ(t.p.form.Text2.Text(),
              " Tune\r\n Time signature:  4 / 4\r\nBar: 1 Duration of the bar = 4\r\nNumber of tracks/voices: 1\r\n"
              "Measures: 1\r\n");
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST(OpenMidiCommands, AMidiXmlFileWithoutAHeaderLeavesAnEmptyPieceAndTheStatusAtProcessing) {
    TempFolder folder;
    TestProgram t;
    t.p.score.SetSlotNotesOn(kRightHand, 1, "Cn4-11");
    t.p.score.SlotCount = {1, 1};
    t.p.score.LastBar = 7;
    t.p.score.VoiceCount = 2;
    t.p.settings.Title = "Earlier";
    // A track chunk with no header before it, which the reader refuses.
    const std::string path =
        folder.Write("none.midxml", "<TrackChunk>\n<Event DeltaTimeTicks=\"0\" Type=\"NoteOn\" Data=\"3C 40\"/>\n</TrackChunk>\n");
    // Called without a dialog; the false result means no piece was read.
    EXPECT_FALSE(OpenMidiXmlFile(t.p, path));
    EXPECT_EQ(t.ui.messages, (Texts{"This file seems not to be midi or error with the midiXML created. Try again"}));
    // The status keeps "Processing file" and is not replaced by the file name, because the read
    // failed.
    EXPECT_EQ(t.p.form.Label4.Text(), "Processing file");
    EXPECT_EQ(t.p.form.Text2.Text(), " ");
    // The old note, LastBar and VoiceCount are all cleared even though nothing was read, while the
    // Title setting keeps its earlier value.
    EXPECT_EQ(t.p.score.SlotCount, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(t.p.score.LastBar, 0);
    EXPECT_EQ(t.p.score.VoiceCount, 0);
    EXPECT_EQ(t.p.score.SlotNotesOn(kRightHand, 1), "");
    EXPECT_EQ(t.p.settings.Title, "Earlier");
}

// ---- whether a piece was read ------------------------------------------------------------------

struct ReadCase {
    // Label for SCOPED_TRACE.
    const char* what;
    bool midi;              // OpenMidiFile through a stand-in converter; else OpenMidiXmlFile
    const char* name;       // the file chosen
    const char* converter;  // the stand-in's script; $3 is its output
    bool twoHands;          // Left hand + Right hand chosen before the open
    // The expected result, both of the open's return value and of the status check below.
    bool read;
};

TEST(OpenMidiCommands, TellWhetherAPieceWasReadInEveryWayAnOpenCanEnd) {
    // MIDI cases write the chosen file starting with "MThd". Their script copies FIXTURE (one
    // track with two notes) or SILENT (a conductor track with no note) to $3, writes text with no
    // header, or fails on stderr.
    const ReadCase cases[] = {
        {"a MidiXML piece", false, "tune.midxml", "", false, true},
        {"a MidiXML piece in two-hands mode", false, "tune.xmid", "", true, true},
        {"no header", false, "none.midxml", "", false, false},
        {"a MidiXML piece with lines ended by CR alone", false, "cr.midxml", "", false, true},
        {"a MidiXML piece without a note", false, "silent.midxml", "", false, false},
        {"a MidiXML piece without a note in two-hands mode", false, "silent.midxml", "", true, false},
        {"a converted piece without a note", true, "song.mid", "cp \"$SILENT\" \"$3\"", false, false},
        {"no header in two-hands mode", false, "none.midxml", "", true, false},
        {"a wrong extension", false, "tune.txt", "", false, false},
        {"a cancelled dialog", false, "", "", false, false},
        {"a converted piece", true, "song.mid", "cp \"$FIXTURE\" \"$3\"", false, true},
        {"a converted piece in two-hands mode", true, "song.midi", "cp \"$FIXTURE\" \"$3\"", true, true},
        {"a conversion without a header", true, "song.mid", "echo nothing > \"$3\"", false, false},
        {"a failed conversion", true, "song.mid", "echo 'korvexal: bad' >&2; exit 1", false, false},
        {"a MIDI file with a wrong extension", true, "song.Mid", "exit 0", false, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Every fresh folder holds all the files any case names. This includes tune.txt, so the
        // "wrong extension" case is refused by its extension alone and not by a missing file.
        const std::string fixture = folder.Write("fixture.txt", OneNotePiece());
        folder.Write("tune.midxml", OneNotePiece());
        folder.Write("tune.xmid", OneNotePiece());
        folder.Write("tune.txt", OneNotePiece());
        folder.Write("none.midxml", "no header here\n");
        std::string crOnly = OneNotePiece();
        // Removing every '\n' leaves the CR that ended each line, giving the CR-only case.
        std::erase(crOnly, '\n');
        folder.Write("cr.midxml", crOnly);
        TrackText conductor;
        conductor.Name("Tune").TimeSignature(4, 2);
        // A track with a name and a time signature but no note; opening it counts as not read.
        const std::string silent = folder.Write("silent.midxml", MidiXmlText(480, {conductor}));
        TestProgram t;
        // FIXTURE and SILENT are set as shell variables before the case's own body, so a body can
        // copy either one by name.
        t.p.converterPath = WriteConverter(
            folder, std::string("FIXTURE='") + fixture + "'\nSILENT='" + silent + "'\n" + c.converter);
        if (c.twoHands) t.p.form.Option2.SetValue(true);
        // An empty name gives an empty path, which is how a cancelled dialog arrives. MIDI names
        // are written here; MidiXML names are only joined to the folder, since those files were
        // written above.
        const std::string path = *c.name == '\0' ? std::string() : c.midi ? folder.Write(c.name, "MThd") : folder / c.name;
        const bool read = c.midi ? OpenMidiFile(t.p, path) : OpenMidiXmlFile(t.p, path);
        EXPECT_EQ(read, c.read);
        // The command-line tool's older rule gives the same answer: a status naming the file.
        const std::string& status = t.p.form.Label4.Text();
        EXPECT_EQ(!status.empty() && status != "Processing file", c.read) << status;
        // A read piece always gives the two slots of OneNotePiece; every other ending leaves the
        // right hand empty.
        EXPECT_EQ(t.p.score.SlotCount[kRightHand], c.read ? 2 : 0);
        // Option1 ends chosen in every case, including two-hands opens that then fail for want of
        // a header or a note.
        EXPECT_TRUE(t.p.form.Option1.Value());
    }
}

// ---- converting a MIDI file ---------------------------------------------------------------------------

TEST(OpenMidiCommands, AMidiPathWithBlanksReachesTheConverterAsOneArgument) {
    TempFolder folder;
    // A blank in the folder name, and a blank plus an apostrophe in the file name, would change
    // the argument count or fail the -f test if the path were split or quoted badly.
    fs::create_directories(folder.Path() / "my music");
    const std::string midi = folder.Write("my music/it's a song.mid", "MThd");
    const std::string fixture = folder.Write("fixture.txt", OneNotePiece());
    // The script writes its arguments to stderr and exits 2 unless it gets exactly three:
    // --MIDToX, an existing input file and an output path. Only then does it copy the fixture.
    const std::string script = "[ \"$1\" = --MIDToX ] && [ \"$#\" = 3 ] && [ -f \"$2\" ] || { echo \"bad: $*\" >&2; exit 2; }\n"
                               "cp '" + fixture + "' \"$3\"";
    const std::string converterPath = std::string(WriteConverter(folder, script));
    TestProgram t;
    t.p.converterPath = converterPath;
    t.ui.fileAnswers.push_back(midi);
    mnuOpenItem2_Click(t.p);
    // When the output sits next to the piece, the notice gives only its file name.
    EXPECT_EQ(t.ui.messages, (Texts{std::string(kGenerated) +
                                    "it's a song.midxml (in the same folder).\r\nFrom now you can open this file directly."}));
    // The MidiXML path is the MIDI path with "xml" appended, so "it's a song.mid" becomes "it's a
    // song.midxml".
    EXPECT_EQ(t.p.files.FitxerMidxml, midi + "xml");
    // The first 28 characters cover the blank-led "Processing midiXML file" line, its CR LF, and
    // the start of the track name "Tune".
    EXPECT_EQ(t.p.form.Text2.Text().substr(0, 28), " Processing midiXML file\r\nTu");
    EXPECT_EQ(t.p.score.SlotCount[0], 2);
}

TEST(OpenMidiCommands, ABrokenMidiFileIsReportedOnceWithTheConvertersOwnMessage) {
    TempFolder folder;
    const std::string midi = folder.Write("broken.mid", "not midi");
    folder.Write("broken.midxml", OneNotePiece());  // an old conversion: kept, as no new one is complete
    // The script writes two stderr lines and exits 1. Only the first line is shown, with $2
    // expanded to the MIDI path.
    const std::string converterPath = std::string(WriteConverter(folder, "echo \"korvexal: $2: no MThd header\" >&2; echo more >&2; exit 1"));
    TestProgram t;
    t.p.converterPath = converterPath;
    t.p.score.SetSlotNotesOn(kRightHand, 1, "Cn4-11");
    t.p.score.SlotCount = {1, 0};
    t.p.score.LastBar = 3;
    t.ui.fileAnswers.push_back(midi);
    mnuOpenItem2_Click(t.p);
    EXPECT_EQ(t.ui.messages, (Texts{"korvexal: " + midi + ": no MThd header"}));
    // The earlier conversion survives byte for byte.
    EXPECT_EQ(ReadWholeFile(midi + "xml"), OneNotePiece());
    // The old score is cleared even though no new piece was read.
    EXPECT_EQ(t.p.score.SlotCount, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(t.p.score.LastBar, 0);
    EXPECT_EQ(t.p.score.SlotNotesOn(kRightHand, 1), "");
}

TEST(OpenMidiCommands, TheRealConverterRefusesABrokenMidiFileWithOneMessage) {
    // Skipped when FindConverter finds no built converter.
    if (FindConverter().empty()) GTEST_SKIP() << "korvexal is not built";
    TempFolder folder;
    TestProgram t;
    // A short file that starts with "MThd". The length is passed so the embedded zero bytes are
    // kept.
    t.ui.fileAnswers.push_back(folder.Write("broken.mid", std::string("MThd\0\0\0\6\0\1\0\2", 12)));
    mnuOpenItem2_Click(t.p);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    // The converter's own message is shown once and begins with its name and a colon.
    EXPECT_EQ(t.ui.messages[0].rfind("korvexal:", 0), 0u) << t.ui.messages[0];
}

TEST(OpenMidiCommands, AMissingConverterIsReportedInsteadOfWaitedFor) {
    TempFolder folder;
    // A converter path with no file behind it.
    const std::string converterPath = std::string(folder / "no-such-korvexal");
    TestProgram t;
    t.p.converterPath = converterPath;
    t.ui.fileAnswers.push_back(folder.Write("song.mid", "MThd"));
    mnuOpenItem2_Click(t.p);
    // The command returns with one message naming the converter instead of waiting for output.
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find("korvexal"), std::string::npos);
}

// Lets the stand-in converter finish only once the player has been asked to wait.
struct ReleasingUi : ScriptedUi {
    // A named pipe the script reads from. The script stays blocked until this side writes to it.
    std::string releaseFile;
    bool released = false;
    void MsgBox(std::string_view text) override {
        ScriptedUi::MsgBox(text);
        // Only the first pause message releases the script. Opening a FIFO for writing blocks
        // until a reader has it open, and the script opens it as soon as it starts.
        if (text == kPauseMessage && !released) {
            released = true;
            std::ofstream(releaseFile) << "go\n";  // meets the converter's read on the pipe
        }
    }
};

TEST(OpenMidiCommands, AConverterStillWorkingMakesThePlayerWaitAndThenThePieceIsRead) {
    TempFolder folder;
    const std::string fixture = folder.Write("fixture.txt", OneNotePiece());
    ReleasingUi ui;
    ui.releaseFile = folder / "go";
    // mkfifo turns the release file into a pipe, so the script's read waits for ReleasingUi.
    ASSERT_EQ(::mkfifo(ui.releaseFile.c_str(), 0600), 0);
    const std::string converterPath = std::string(WriteConverter(folder, "read go < '" + ui.releaseFile + "'\ncp '" + fixture + "' \"$3\""));
    Program p(ui);
    p.converterPath = converterPath;
    // The script cannot finish before the pause message is shown, so a 20 ms patience makes the
    // command always show kPauseMessage first.
    p.converterPatience = std::chrono::milliseconds(20);
    ui.fileAnswers.push_back(folder.Write("slow.mid", "MThd"));
    mnuOpenItem2_Click(p);
    ASSERT_GE(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages.front(), kPauseMessage);
    // After the wait the conversion completes: the generated-file notice comes last and the piece
    // is read.
    EXPECT_EQ(ui.messages.back().rfind(kGenerated, 0), 0u);
    EXPECT_EQ(p.score.SlotCount[0], 2);
}

TEST(OpenMidiCommands, OpeningClosesTheMidiInputBeforeEmptyingTheTables) {
    TempFolder folder;
    const std::string converterPath = std::string(WriteConverter(folder, "echo 'korvexal: bad' >&2; exit 1"));
    TestProgram t;
    t.p.converterPath = converterPath;
    // Every device name is listed and index 0 chosen in both lists, so CheckAndOpenDevices opens
    // an input and an output.
    for (auto& name : t.p.midi.InputNames()) t.p.form.List2.AddItem(name);
    for (auto& name : t.p.midi.OutputNames()) t.p.form.List3.AddItem(name);
    t.p.form.List2.SetListIndex(0);
    t.p.form.List3.SetListIndex(0);
    t.p.score.SetSlotNotesOn(kRightHand, 1, "Cn4-11");
    t.p.score.SlotCount = {1, 0};
    t.p.score.LastBar = 1;
    ASSERT_TRUE(CheckAndOpenDevices(t.p));
    // Records from opening the devices are dropped, so only the command's own calls are checked.
    t.midiLog->ClearRecords();
    // The content does not matter here, because the script fails whatever it is given.
    t.ui.fileAnswers.push_back(folder.Write("song.mid", "x"));
    mnuOpenItem2_Click(t.p);  // ends early: the final stop is never reached
    const Texts calls = t.midiLog->Calls();
    // The MIDI input is closed even though the conversion then fails.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "close in"), calls.end());
    EXPECT_EQ(t.ui.messages, Texts{"korvexal: bad"});
    // Command1 is still enabled after this early failure.
    EXPECT_TRUE(t.p.form.Command1.Enabled());
}

// ---- a folder that cannot be written ----------------------------------------------------------------

// Folders under readOnly take no files, as on read-only media; the folders are made read-only
// as well, which binds every user but root.
struct ReadOnlyPieces {
    // While the object lives, XDG_CACHE_HOME points at the cache folder, so conversions land in
    // cache/tapaccordo; both folders sit under the temporary folder.
    TempFolder folder;
    ScopedEnvironment environment;
    std::string readOnly = folder / "media";
    std::string cache = folder / "cache";

    ReadOnlyPieces() { environment.Set("XDG_CACHE_HOME", cache); }
    ~ReadOnlyPieces() {  // lets the temporary folder be removed
        std::error_code ec;
        // Owner rights are added back to media and to every folder below it. Errors go to ec, so
        // the destructor never throws.
        fs::permissions(readOnly, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& entry : fs::recursive_directory_iterator(readOnly, ec))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // Writes the piece, then sets its folder to 0555 so no further file can be created there.
    std::string Piece(const std::string& name) const {
        const std::string path = folder.Write("media/" + name, "MThd");
        fs::permissions(fs::path(path).parent_path(), fs::perms(0555));
        return path;
    }
    void Prepare(Program& p) const {
        p.converterPath = WriteConverter(folder, "cp '" + folder.Write("fixture.txt", OneNotePiece()) + "' \"$3\"");
        // Any path that starts with the media folder is reported as read-only, whatever its real
        // permissions are.
        p.folderIsReadOnly = [this](const std::string& at) { return at.rfind(readOnly, 0) == 0; };
    }
};

TEST(OpenMidiCommands, APieceInAReadOnlyFolderIsConvertedIntoTheUsersCacheAndReadAgainFromThere) {
    ReadOnlyPieces pieces;
    std::vector<std::string> converted;
    // Two pieces with the same file name in different folders must get different cache files.
    for (const char* name : {"a/song.mid", "b/song.mid"}) {
        SCOPED_TRACE(name);
        const std::string midi = pieces.Piece(name);
        TestProgram t;
        pieces.Prepare(t.p);
        EXPECT_TRUE(OpenMidiFile(t.p, midi));
        const std::string& midiXml = t.p.files.FitxerMidxml;
        EXPECT_EQ(fs::path(midiXml).parent_path(), fs::path(pieces.cache) / "tapaccordo");
        EXPECT_EQ(ReadWholeFile(midiXml), OneNotePiece());
        // The piece's folder still holds only the MIDI file.
        EXPECT_EQ(FolderEntries(fs::path(midi).parent_path()), Texts{"song.mid"});
        // The notice gives the full cache path and the reason the piece's folder was not used.
        EXPECT_EQ(t.ui.messages, (Texts{std::string(kGenerated) + midiXml +
                                        " (the folder of the piece cannot be written).\r\nFrom now you can open this file directly."}));
        EXPECT_EQ(t.p.form.Label4.Text(), "Midi File: song.mid");
        // A change of option reads the piece again from the same place.
        t.p.score.ClearTables();
        // ImportMidiXml reads FitxerMidxml, which is the cache path, again.
        EXPECT_TRUE(ImportMidiXml(t.p));
        EXPECT_EQ(t.p.score.SlotCount[kRightHand], 2);
        converted.push_back(midiXml);
    }
    EXPECT_NE(converted[0], converted[1]);
    struct stat info {};
    ASSERT_EQ(::stat((pieces.cache + "/tapaccordo").c_str(), &info), 0);
    // The cache folder is created with owner-only rights, 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(OpenMidiCommands, ACacheThatCannotBeMadeIsToldOnceWithTheSystemsReason) {
    ReadOnlyPieces pieces;
    // A plain file where the cache folder should be makes creating cache/tapaccordo fail with
    // ENOTDIR. The system's text for that error ends the single message.
    pieces.folder.Write("cache", "a file where the cache folder would be");
    TestProgram t;
    pieces.Prepare(t.p);
    EXPECT_FALSE(OpenMidiFile(t.p, pieces.Piece("song.mid")));
    EXPECT_EQ(t.ui.messages, Texts{"The folder " + pieces.cache + "/tapaccordo cannot be made: Not a directory"});
    EXPECT_EQ(t.p.score.SlotCount, (std::array<int, 2>{0, 0}));
}

TEST(OpenMidiCommands, AMissingPieceIsToldOnceWithTheRealCause) {
    TempFolder folder;
    const bool haveConverter = !FindConverter().empty();
    for (const bool midi : {false, true}) {
        // The MIDI pass runs only when the real converter is built.
        if (midi && !haveConverter) continue;
        SCOPED_TRACE(midi ? "MIDI" : "MidiXML");
        TestProgram t;
        ManualClock clock;
        // The command's waits run on the manual clock instead of real time.
        t.p.waitClock = &clock;
        const std::string path = folder / (midi ? "gone.mid" : "gone.midxml");
        EXPECT_FALSE(midi ? OpenMidiFile(t.p, path) : OpenMidiXmlFile(t.p, path));
        ASSERT_FALSE(t.ui.messages.empty());
        const std::string& cause = t.ui.messages.front();
        EXPECT_NE(cause.find(path), std::string::npos) << cause;
        // The cause names the missing path and appears only once. No message may carry a drive
        // prefix or an ".exe" name.
        EXPECT_EQ(std::count(t.ui.messages.begin(), t.ui.messages.end(), cause), 1);
        for (const std::string& message : t.ui.messages) {
            EXPECT_EQ(message.find("C:\\"), std::string::npos) << message;
            EXPECT_EQ(message.find(".exe"), std::string::npos) << message;
        }
        if (!midi) {
            // For MidiXML, the message joins the path with the system's reason.
            EXPECT_EQ(cause, "The file " + path + " cannot be opened: No such file or directory");
        }
    }
}

// ---- the corpus ---------------------------------------------------------------------------------------

TEST(OpenMidiCommands, EveryCorpusPieceConvertsImportsAndKeepsTheScoreRules) {
    // Unlike the other converter tests, this one fails rather than skips when no converter is
    // built.
    ASSERT_FALSE(FindConverter().empty()) << "korvexal is not built";
    TempFolder folder;
    int pieces = 0;
    for (const fs::path& piece : CorpusFiles({".mid"})) {
        // The conversion is written next to the piece: work on a copy.
        const fs::path copy = folder.Path() / piece.filename();
        fs::copy_file(piece, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
        TestProgram t;
        t.ui.fileAnswers.push_back(copy.string());
        mnuOpenItem2_Click(t.p);
        SCOPED_TRACE(copy.filename().string());
        // Every piece must yield notes and at least one bar.
        EXPECT_GT(t.p.score.SlotCount[0], 0);
        EXPECT_GT(t.p.score.LastBar, 0);
        EXPECT_EQ(t.p.form.Label4.Text(), "Midi File: " + copy.filename().string());
        // CheckScoreInvariants lists the rules the score breaks; an empty list means every rule
        // holds.
        EXPECT_EQ(CheckScoreInvariants(t.p.score), Texts{});
        // The only message a piece may produce is the generated-file notice.
        for (const auto& message : t.ui.messages) EXPECT_EQ(message.rfind(kGenerated, 0), 0u) << message;
        ++pieces;
    }
    // This keeps an empty corpus from passing with no checks.
    EXPECT_GT(pieces, 0) << "the corpus holds no .mid file";
}

}  // namespace
}  // namespace tap::test
