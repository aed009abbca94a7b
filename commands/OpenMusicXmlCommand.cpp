#include "commands/OpenMusicXmlCommand.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "files/PieceKinds.h"
#include "commands/GatheredMessages.h"
#include "commands/HandsByPitch.h"
#include "commands/HandMode.h"
#include "commands/MapMenu.h"
#include "commands/PieceAdvice.h"
#include "commands/PlayCommands.h"
#include "commands/ReportText.h"
#include "files/FileLines.h"
#include "files/InputFile.h"
#include "files/PieceFileNames.h"
#include "import/musicxml/MusicXmlReader.h"
#include "import/normalize/MusicXmlNormalizer.h"
#include "play/PlayEngine.h"
#include "score/NumberText.h"
#include "voices/OptionAnswers.h"

namespace tap {
namespace {

MusicXmlOptions OptionsOf(const Program& p) {
    MusicXmlOptions options;
    options.allVoices = p.form.Option1.Value();
    options.rightHandVoices = p.settings.RightHandVoices;
    options.leftHandVoices = p.settings.LeftHandVoices;
    options.fileName = p.files.FitxerXML;
    return options;
}

void PutPieceIn(Program& p, MusicXmlResult& read) {
    Settings& s = p.settings;
    s.RightHandVoices = std::move(read.rightHandVoices);
    s.LeftHandVoices = std::move(read.leftHandVoices);
    if (read.title) s.Title = std::move(*read.title);
    if (read.composer) s.Composer = std::move(*read.composer);
    if (read.pag1) s.Pag1 = std::move(*read.pag1);
    // The engine reads the score on the driver's thread without locks.
    CloseEngine(p.live);
    p.score = std::move(read.score);
    p.times = std::move(read.times);
    p.marks = std::move(read.marks);
    p.writtenSpelling = true;
    SplitByPitchWhenChosen(p);
    AppendReport(p, read.report);
    ShowDiagnostics(p.ui, read.diagnostics);
    p.form.Label4.SetText(std::move(read.status));
}

// What the file held and why none of it can be struck: the counts of every rule that left
// notes out.
std::string NothingToPlayMessage(const MusicXmlCounts& c) {
    std::string text = kNothingToPlayMessage;
    text += std::to_string(c.parts) + (c.parts == 1 ? " part" : " parts") + " and " + std::to_string(c.notes) +
            (c.notes == 1 ? " note" : " notes") + " were found";
    std::string why;
    auto add = [&why](int count, const char* what) {
        if (count <= 0) return;
        why += why.empty() ? ", and none can be struck: " : ", ";
        why += std::to_string(count) + " " + what;
    };
    add(c.rests, "rests");
    add(c.grace, "grace notes, which are never struck");
    add(c.silent, "notes written to sound at no volume");
    add(c.tieEnds, "tie ends");
    add(c.unfit, "notes that overrun their bar");
    add(c.otherHand, "notes of voices in neither hand's range");
    add(c.refused, "notes beyond what a piece can hold (see the report)");
    add(c.outOfRange, "notes below A0 or above E8");
    if (c.notes == 0) why = ", none of them in a bar";
    return text + why;
}

}  // namespace

bool ReadMusicXmlPiece(Program& p) {
    // Only a name that leads nowhere yet is waited for; anything there that is not a regular
    // file of reasonable size (a pipe, a device, a folder) is refused before it is opened.
    InputFileReader file;
    std::string refusal;
    bool opened = false;
    const PieceKindRow& kind = RowOfKind(PieceKind::MusicXml);
    const InputCheck check = CheckInputFile(p.files.Fitxer, kind.maxBytes, kind.fileWhat);
    if (check.state == InputState::Refused) {
        refusal = check.message;
    } else {
        std::ifstream waited;
        opened = OpenFileWaiting(p.files.Fitxer, *p.waitClock, [&p](std::string_view text) { p.ui.MsgBox(text); }, waited);
        waited.close();
        if (opened && !file.Open(p.files.Fitxer, kind.maxBytes, kind.fileWhat, refusal)) opened = false;
    }
    // Every layout is written again in the one the reader reads, the file read piece by piece
    // into the parser: the read holds the canonical text alone.
    NormalizedMusicXml normal;
    if (opened) {
        normal = NormalizeMusicXmlFile(file);
        if (normal.unreadable) {
            refusal = std::move(normal.error);
            opened = false;
        }
    }
    if (!refusal.empty()) p.ui.MsgBox(refusal);
    Control& text2 = p.form.Text2;
    text2.SetFont(10, text2.Bold());
    // What is not read leaves an empty piece behind, its tables as a read of nothing sets them.
    auto nothingRead = [&p] {
        MusicXmlResult empty = ReadMusicXml({}, OptionsOf(p));
        empty.report.clear();
        PutPieceIn(p, empty);
        p.form.Label4.SetText("");
        return false;
    };
    if (!opened) return nothingRead();  // the waiting or the check has told the person already
    if (!normal.ok) {
        const std::string message = kNotReadMessage + p.files.FitxerXML + ": " + normal.error;
        text2.AppendText(message + "\r\n");
        p.ui.MsgBox(message);
        return nothingRead();
    }
    MusicXmlResult read = ReadMusicXmlLines(std::move(normal.lines), OptionsOf(p));
    const MusicXmlCounts counts = read.counts;
    PutPieceIn(p, read);
    if (counts.stored > 0) return true;
    const std::string message = NothingToPlayMessage(counts);
    text2.AppendText(message + "\r\n");
    p.ui.MsgBox(message);
    return false;
}

namespace {

// What the command does first: MusicXML pieces take no joined bars, and the person is told,
// once per piece, that a MIDI export may serve better.
void AdviseMidiExport(Program& p, const std::string& path) {
    p.form.Command_var_hands.SetEnabled(false);
    if (!path.empty() && FirstTimeForPiece(p, path, "advisedMidiExport")) p.ui.MsgBox(kMusicEditorAdvice);
    p.form.Text2.SetText(" ");
}

// A piece opened in the two-hands mode takes it whole or not at all: when both hands find notes
// in the voices carried over, the split note and both hands are in force again; otherwise the
// piece is read again in All voices. The option buttons, the hands' labels and the status line
// say which.
bool TakeHandModeWhole(Program& p, bool read) {
    if (read && p.score.SlotCount[kLeftHand] > 0 && p.score.SlotCount[kRightHand] > 0) {
        const Settings& s = p.settings;
        p.live.SplitNote.store(LeadingNumber(s.SplitNoteText));
        p.live.TwoHands.store(true);
        p.form.Label5.SetText(s.LeftHandVoices);
        p.form.Label6.SetText(s.RightHandVoices);
        p.form.Label9.SetText("Split-Note: " + SplitNotePitchCode(s.SplitNoteText));
        TellStatus(p, "Left hand + Right hand kept: left hand voices " + s.LeftHandVoices + ", right hand voices " +
                          s.RightHandVoices);
        return true;
    }
    p.form.Text2.SetText(" ");
    const bool again = ChooseAllVoices(p, ReadMusicXmlPiece);
    TellStatus(p, "All voices: the hands' voices of the earlier piece do not both play in this one");
    return again;
}

bool OpenChosenMusicXml(Program& p, const std::string& path) {
    p.files.Fitxer = path;
    if (path.empty()) return false;
    // The names are those of the MIDI commands, with the file name kept as FitxerXML.
    FileNames chosen;
    DeriveFileNames(chosen, p.files.Fitxer);
    p.files.Ruta = chosen.Ruta;
    p.files.FitxerXML = chosen.FitxerMidi;
    p.files.FitxerNoExt = chosen.FitxerNoExt;
    p.files.Extensio = chosen.Extensio;
    if (PieceKindOfPath(path) != PieceKind::MusicXml) {
        p.ui.MsgBox(kNotXmlExtensionMessage);
        return false;
    }

    p.form.Label4.SetFont(12, true);
    p.form.Text2.SetText(" ");
    p.form.Label4.SetText("Processing file");
    // The engine reads the tables on the driver's thread without locks, and playing stops only
    // at the end of this command: close it before the tables are emptied and rebuilt.
    CloseEngine(p.live);
    ClearVoiceLevels(p.live);
    // The note grids belong to each read and start empty there.
    p.score.ClearTables();

    p.settings.OpenPieceKind = PieceKind::MusicXml;
    p.live.SplitNote.store(0);

    bool read = ReadMusicXmlPiece(p);
    if (p.form.Option2.Value()) read = TakeHandModeWhole(p, read);
    LoadPieceMap(p);  // after the read: the map's bar count wins over the piece's
    Command2_Click(p);
    return read;
}

}  // namespace

bool OpenMusicXmlFile(Program& p, const std::string& path) {
    AdviseMidiExport(p, path);
    return OpenChosenMusicXml(p, path);
}

bool mnuOpenItem_Click(Program& p) {
    return OpenMusicXmlFile(p, p.ui.OpenFileDialog(RowOfKind(PieceKind::MusicXml).dialogFilter, ""));
}

}  // namespace tap
