#include "commands/OpenMidiCommands.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "commands/GatheredMessages.h"
#include "files/DerivedFilePlaces.h"
#include "files/InputFile.h"
#include "files/PieceKinds.h"
#include "import/midixml/Converter.h"
#include "import/midixml/MidiXmlReader.h"
#include "files/FileLines.h"
#include "files/PieceFileNames.h"
#include "commands/HandMode.h"
#include "commands/HandsByPitch.h"
#include "commands/PlayCommands.h"
#include "commands/MapMenu.h"
#include "commands/PieceAdvice.h"
#include "commands/ReportText.h"
#include "play/PlayEngine.h"
#include "voices/map/MapFile.h"

namespace tap {
namespace {

bool CanOpen(const std::string& path) { return static_cast<bool>(std::ifstream(path, std::ios::binary)); }

// The tables are about to be emptied: stop first, so the engine never reads them half built.
void EmptyScore(Program& p, PieceKind kind) {
    Command2_Click(p);
    p.score.ClearTables();
    ClearVoiceLevels(p.live);
    p.settings.OpenPieceKind = kind;
    p.live.SplitNote.store(0);
}

// An open that ends after emptying the tables leaves an empty piece, and its counts say so.
void ForgetPiece(Program& p) {
    p.score.SlotCount = {0, 0};
    p.score.LastBar = 0;
    p.score.VoiceCount = 0;
}

void ShowProcessing(Program& p) {
    p.form.Label4.SetFont(12, true);
    p.form.Text2.SetText(" ");
    p.form.Label4.SetText("Processing file");
}

// Which file stands at a name, so that a converter that says it succeeded but left the old
// MidiXML in place is caught: the converter always replaces its output by a rename.
struct FileIdentity {
    bool exists = false;
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::string& path) {
    FileIdentity identity;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return identity;
    identity.written = std::filesystem::last_write_time(path, ec);
    if (ec) return identity;
    identity.size = std::filesystem::file_size(path, ec);
    identity.exists = !ec;
    return identity;
}

// Refuses, with its message, a piece that is there but is not a regular file within the cap of
// its kind. A name that leads nowhere goes on as before: the converter or the reader's wait
// tells the person in its own words.
bool InputAccepted(Program& p, const std::string& path, PieceKind kind) {
    const PieceKindRow& row = RowOfKind(kind);
    const InputCheck check = CheckInputFile(path, row.maxBytes, row.fileWhat);
    if (check.state != InputState::Refused) return true;
    p.ui.MsgBox(check.message);
    return false;
}

// Waits for the converter to end. While it works the player is asked to wait, as before; when
// it fails its own message is shown once and the open ends: asking to wait again would never end.
bool WaitForMidiXml(Program& p, ConverterRun& converter, const FileIdentity& before) {
    for (int round = 1;; ++round) {
        switch (converter.Wait(p.converterPatience)) {
            case ConverterRun::State::Running:
                // A converter that never ends (a file that keeps it reading, a converter gone
                // wrong) must not keep the person closing boxes for ever: after the last round
                // the run is ended, as leaving this command ends it.
                if (round > kConverterPauseRounds) {
                    p.ui.MsgBox("The converter korvexal did not finish " + p.files.Fitxer + " after " +
                                std::to_string(kConverterPauseRounds) + " pauses: it was stopped.");
                    return false;
                }
                p.ui.MsgBox(kPauseMessage);
                continue;
            case ConverterRun::State::Failed:
                p.ui.MsgBox(converter.Error());
                return false;
            case ConverterRun::State::Succeeded:
                if (CanOpen(p.files.FitxerMidxml) && !(before.exists && IdentityOf(p.files.FitxerMidxml) == before))
                    return true;
                p.ui.MsgBox("The converter korvexal ended without writing " + p.files.FitxerMidxml);
                return false;
        }
    }
}

MidiXmlOptions ImportOptions(const Program& p) {
    const Settings& s = p.settings;
    MidiXmlOptions options;
    options.AllVoices = p.form.Option1.Value();
    options.RightHandVoices = s.RightHandVoices;
    options.LeftHandVoices = s.LeftHandVoices;
    for (std::size_t bar = 0; bar < p.live.JoinedBars.size(); ++bar)
        options.JoinedBars[bar] = p.live.JoinedBars[bar].load() == 1;
    options.NoteDivisor = s.NoteDivisor;
    options.TimeUnitsPerBar = s.TimeUnitsPerBar;
    options.PlayAllNotes = s.PlayAllNotes;
    options.FitxerMidi = p.files.FitxerMidi;
    return options;
}

void PutInPlace(Program& p, MidiXmlResult& result) {
    // The engine reads the tables without locks: they are replaced only while it is closed,
    // whatever the caller did before.
    CloseEngine(p.live);
    p.score = std::move(result.score);
    p.times = std::move(result.times);
    p.marks = std::move(result.marks);
    p.writtenSpelling = false;
    SplitByPitchWhenChosen(p);
    if (result.Title) p.settings.Title = std::move(*result.Title);
    if (result.read) {
        p.settings.RightHandVoices = std::move(result.RightHandVoices);
        p.settings.LeftHandVoices = std::move(result.LeftHandVoices);
        p.live.NextBar = p.score.LastBar;
    }
    if (!result.report.empty()) AppendReport(p, result.report);
    ShowDiagnostics(p.ui, result.diagnostics);
    if (result.read && result.playable) p.form.Label4.SetText(result.status);
}

// Steps shared by both commands once the piece's file is known.
bool ImportAndStop(Program& p) {
    bool read = false;
    if (p.form.Option1.Value()) {
        read = ImportMidiXml(p);
    } else {
        // Leaving the two-hands mode reads the piece again on its own.
        read = ChooseAllVoices(p, ImportMidiXml);
        TellStatus(p, "All voices: a MIDI piece opens with every voice in one hand");
    }
    Command2_Click(p);
    // A piece without a single note to play is not read: the reader has said what the file holds.
    return read;
}

// The converter writes beside the MIDI file when that folder can be written; a piece on
// read-only media or in an installed folder is converted into the user's cache instead.
// Empty, with the place in FitxerMidxml, when the output can go there.
std::string ChooseMidiXmlPlace(Program& p, bool& besidePiece) {
    const std::string cache = UserCacheFolder();
    const std::string name = ConvertedMidiXmlPath(p.files).substr(p.files.Ruta.size());
    const DerivedFilePlace place = PlaceOfDerivedFile(p.files.Ruta, name, p.folderIsReadOnly(p.files.Ruta), cache);
    p.files.FitxerMidxml = place.path;
    besidePiece = place.besidePiece;
    return besidePiece ? std::string() : MakePrivateFolder(cache);
}

std::string GeneratedMessage(const Program& p, bool besidePiece) {
    const std::string where = besidePiece ? p.files.FitxerMidxml.substr(p.files.Ruta.size()) + " (in the same folder)."
                                          : p.files.FitxerMidxml + " (the folder of the piece cannot be written).";
    return "The program has generated the midiXML file: " + where + "\r\nFrom now you can open this file directly.";
}

}  // namespace

bool ImportMidiXml(Program& p) {
    // Only a name that leads nowhere yet is waited for (the converter may still write it);
    // anything else that is not a regular file of reasonable size is refused before it is opened.
    const PieceKindRow& kind = RowOfKind(PieceKind::MidiXml);
    const InputCheck check = CheckInputFile(p.files.FitxerMidxml, kind.maxBytes, kind.fileWhat);
    if (check.state == InputState::Refused) {
        p.ui.MsgBox(check.message);
        MidiXmlResult refused;
        PutInPlace(p, refused);
        return false;
    }
    // The lines are walked once, in order, straight from the file: holding them all, as the
    // shared line list would, is most of a long piece's import time and memory.
    std::ifstream file;
    // A file given up on reads as no lines, which the reader answers as it answers any text
    // without a header.
    OpenFileWaiting(p.files.FitxerMidxml, *p.waitClock, [&p](std::string_view text) { p.ui.MsgBox(text); }, file);
    MidiXmlResult result = ReadMidiXml(file, ImportOptions(p));
    file.close();
    PutInPlace(p, result);
    return result.read && result.playable;
}

bool OpenMidiFile(Program& p, const std::string& path) {
    p.form.Text2.SetText(" ");
    p.files.Fitxer = path;
    if (path.empty()) return false;
    DeriveFileNames(p.files, path);
    // Blanks in a path are harmless: the converter gets its paths as separate arguments.
    if (PieceKindOfExtension(p.files.Extensio) != PieceKind::Midi) {
        p.ui.MsgBox("This file has not extension '.mid' or '.midi'. Try again or open as MidiXML file");
        return false;
    }
    if (!InputAccepted(p, path, PieceKind::Midi)) return false;
    ShowProcessing(p);
    EmptyScore(p, PieceKind::Midi);
    bool besidePiece = true;
    if (const std::string problem = ChooseMidiXmlPlace(p, besidePiece); !problem.empty()) {
        p.ui.MsgBox(problem);
        ForgetPiece(p);
        return false;
    }
    // The MidiXML of an earlier conversion stays until the converter has written the new one
    // whole: the converter replaces it by a rename, so a failed conversion costs nothing.
    const FileIdentity before = IdentityOf(p.files.FitxerMidxml);
    ConverterRun converter;
    const bool started = converter.Start(p.converterPath, p.files.Fitxer, p.files.FitxerMidxml);
    p.settings.TimeUnitsPerBar.clear();
    p.settings.NoteDivisor = 64;
    LoadPieceMap(p);  // while the converter works
    if (!started) {
        p.ui.MsgBox(converter.Error());
        ForgetPiece(p);
        return false;
    }
    if (!WaitForMidiXml(p, converter, before)) {
        ForgetPiece(p);
        return false;
    }
    if (FirstTimeForPiece(p, p.files.Fitxer, "toldMidiXmlMade")) p.ui.MsgBox(GeneratedMessage(p, besidePiece));
    p.form.Text2.AppendText("Processing midiXML file\r\n");
    p.form.Label4.SetText("Processing file");
    return ImportAndStop(p);
}

bool OpenMidiXmlFile(Program& p, const std::string& path) {
    p.form.Text2.SetText(" ");
    p.files.Fitxer = path;
    if (path.empty()) return false;
    DeriveFileNames(p.files, path);
    if (PieceKindOfExtension(p.files.Extensio) != PieceKind::MidiXml) {
        p.ui.MsgBox("This file has not extension '.midxml' nor '.xmid'. Try again or open as midi file");
        return false;
    }
    if (!InputAccepted(p, path, PieceKind::MidiXml)) return false;
    ShowProcessing(p);
    EmptyScore(p, PieceKind::MidiXml);
    p.files.FitxerMidxml = p.files.Fitxer;
    p.settings.TimeUnitsPerBar.clear();
    p.settings.NoteDivisor = 64;
    LoadPieceMap(p);
    return ImportAndStop(p);
}

bool mnuOpenItem2_Click(Program& p) {
    p.form.Text2.SetText(" ");
    return OpenMidiFile(p, p.ui.OpenFileDialog(RowOfKind(PieceKind::Midi).dialogFilter, ""));
}

bool mnuOpenItem3_Click(Program& p) {
    p.form.Text2.SetText(" ");
    return OpenMidiXmlFile(p, p.ui.OpenFileDialog(RowOfKind(PieceKind::MidiXml).dialogFilter, ""));
}

}  // namespace tap
