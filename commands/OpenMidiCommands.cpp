#include "commands/OpenMidiCommands.h"

#include <filesystem>
#include <fstream>

#include "import/midixml/Converter.h"
#include "import/midixml/MidiXmlReader.h"
#include "files/PieceFileNames.h"
#include "commands/PlayCommands.h"
#include "commands/MapMenu.h"
#include "voices/map/MapFile.h"

namespace tap {
namespace {

bool CanOpen(const std::string& path) { return static_cast<bool>(std::ifstream(path, std::ios::binary)); }

// The tables are about to be emptied: stop first, so the engine never reads them half built.
void EmptyScore(Program& p) {
    Command2_Click(p);
    p.score.ClearTables();
    ClearVoiceLevels(p.live);
    p.FileLines.clear();
    p.settings.PieceIsMusicXml = false;
    p.settings.PieceIsMidi = true;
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

void DeleteOldMidiXml(const Program& p) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p.files.FitxerMidxml, ec) && CanOpen(p.files.FitxerMidxml))
        std::filesystem::remove(p.files.FitxerMidxml, ec);
}

// Waits for the converter to end. While it works the player is asked to wait, as before; when
// it fails its own message is shown once and the open ends: asking to wait again would never end.
bool WaitForMidiXml(Program& p, ConverterRun& converter) {
    for (;;) {
        switch (converter.Wait(p.converterPatience)) {
            case ConverterRun::State::Running:
                p.ui.MsgBox(kPauseMessage);
                continue;
            case ConverterRun::State::Failed:
                p.ui.MsgBox(converter.Error());
                return false;
            case ConverterRun::State::Succeeded:
                if (CanOpen(p.files.FitxerMidxml)) return true;
                p.ui.MsgBox("The converter korvexal ended without writing " + p.files.FitxerMidxml);
                return false;
        }
    }
}

// Steps shared by both commands once the piece's file is known.
void ImportAndStop(Program& p) {
    if (p.form.Option1.Value())
        ReadMidiXml(p);
    else
        p.form.Option1.SetValue(true);  // its handler sets the all-voices ranges and imports again
    Command2_Click(p);
}

}  // namespace

void mnuOpenItem2_Click(Program& p) {
    p.form.Text2.SetText(" ");
    const std::string path = p.ui.OpenFileDialog("*.mid", "");
    p.files.Fitxer = path;
    if (path.empty()) return;
    DeriveFileNames(p.files, path);
    // Blanks in a path are harmless: the converter gets its paths as separate arguments.
    const std::string& ext = p.files.Extensio;
    if (ext != ".mid" && ext != ".MID" && ext != ".midi" && ext != ".MIDI") {
        p.ui.MsgBox("This file has not extension '.mid' or '.midi'. Try again or open as MidiXML file");
        return;
    }
    ShowProcessing(p);
    EmptyScore(p);
    p.files.FitxerMidxml = p.files.Ruta + p.files.FitxerMidi + "xml";
    DeleteOldMidiXml(p);
    ConverterRun converter;
    const bool started = converter.Start(p.converterPath, p.files.Fitxer, p.files.FitxerMidxml);
    p.settings.TimeUnitsPerBar.clear();
    p.settings.NoteDivisor = 64;
    LoadPieceMap(p);  // while the converter works
    if (!started) {
        p.ui.MsgBox(converter.Error());
        ForgetPiece(p);
        return;
    }
    if (!WaitForMidiXml(p, converter)) {
        ForgetPiece(p);
        return;
    }
    p.ui.MsgBox("The program has generated the midiXML file: " + p.files.FitxerMidi +
                "xml (in the same folder).\r\nFrom now you can open this file directly.");
    p.form.Text2.AppendText("Processing midiXML file\r\n");
    p.form.Label4.SetText("Processing file");
    ImportAndStop(p);
}

void mnuOpenItem3_Click(Program& p) {
    p.form.Text2.SetText(" ");
    const std::string path = p.ui.OpenFileDialog("*.midxml", "");
    p.files.Fitxer = path;
    if (path.empty()) return;
    DeriveFileNames(p.files, path);
    if (p.files.Extensio != ".midxml" && p.files.Extensio != ".xmid") {
        p.ui.MsgBox("This file has not extension '.midxml' nor '.xmid'. Try again or open as midi file");
        return;
    }
    ShowProcessing(p);
    EmptyScore(p);
    p.files.FitxerMidxml = p.files.Fitxer;
    p.settings.TimeUnitsPerBar.clear();
    p.settings.NoteDivisor = 64;
    LoadPieceMap(p);
    ImportAndStop(p);
}

}  // namespace tap
