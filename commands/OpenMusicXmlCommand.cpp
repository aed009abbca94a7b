#include "commands/OpenMusicXmlCommand.h"

#include <utility>
#include <vector>

#include "files/PieceKinds.h"
#include "commands/MapMenu.h"
#include "commands/PlayCommands.h"
#include "files/FileLines.h"
#include "files/PieceFileNames.h"
#include "import/musicxml/MusicXmlReader.h"
#include "play/PlayEngine.h"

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
    p.form.Text2.AppendText(read.report);
    for (const std::string& message : read.messages) p.ui.MsgBox(message);
    p.form.Label4.SetText(std::move(read.status));
}

}  // namespace

void ReadMusicXmlPiece(Program& p) {
    std::vector<std::string> lines;
    ReadFileLines(p.files.Fitxer, *p.waitClock, [&p](std::string_view text) { p.ui.MsgBox(text); }, lines);
    Control& text2 = p.form.Text2;
    text2.SetFont(10, text2.Bold());
    MusicXmlResult read = ReadMusicXml(lines, OptionsOf(p));
    PutPieceIn(p, read);
}

bool OpenMusicXmlFile(Program& p, const std::string& path) {
    p.files.Fitxer = path;
    // The names are those of the MIDI commands, with the file name kept as FitxerXML.
    FileNames chosen;
    DeriveFileNames(chosen, p.files.Fitxer);
    p.files.Ruta = chosen.Ruta;
    p.files.FitxerXML = chosen.FitxerMidi;
    p.files.FitxerNoExt = chosen.FitxerNoExt;
    p.files.Extensio = chosen.Extensio;
    if (PieceKindOfExtension(p.files.Extensio) != PieceKind::MusicXml) {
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
    // TieBar and the note grids belong to each read and start empty there.
    p.score.ClearTables();

    p.settings.PieceIsMusicXml = true;
    p.settings.PieceIsMidi = false;
    p.live.SplitNote.store(0);

    ReadMusicXmlPiece(p);
    LoadPieceMap(p);  // after the read: the map's bar count wins over the piece's
    Command2_Click(p);
    return true;
}

bool mnuOpenItem_Click(Program& p) {
    // Joined bars are offered for pieces read from MIDI only.
    p.form.Command_var_hands.SetEnabled(false);
    p.ui.MsgBox(kMusicEditorAdvice);
    p.form.Text2.SetText(" ");
    p.files.Fitxer = p.ui.OpenFileDialog("*.xml", "");
    if (p.files.Fitxer.empty()) return false;
    return OpenMusicXmlFile(p, p.files.Fitxer);
}

}  // namespace tap
