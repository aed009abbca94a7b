#include "commands/OpenMusicXmlCommand.h"

#include "files/PieceFileNames.h"
#include "import/musicxml/MusicXmlReader.h"
#include "commands/PlayCommands.h"
#include "play/PlayEngine.h"
#include "commands/MapMenu.h"

namespace tap {

void mnuOpenItem_Click(Program& p) {
    // Joined bars are offered for pieces read from MIDI only.
    p.form.Command_var_hands.SetEnabled(false);
    p.ui.MsgBox(kMusicEditorAdvice);
    p.form.Text2.SetText(" ");
    p.files.Fitxer = p.ui.OpenFileDialog("*.xml", "");
    if (p.files.Fitxer.empty()) return;

    // The names are those of the MIDI commands, with the file name kept as FitxerXML.
    FileNames chosen;
    DeriveFileNames(chosen, p.files.Fitxer);
    p.files.Ruta = chosen.Ruta;
    p.files.FitxerXML = chosen.FitxerMidi;
    p.files.FitxerNoExt = chosen.FitxerNoExt;
    p.files.Extensio = chosen.Extensio;
    if (p.files.Extensio != ".XML" && p.files.Extensio != ".xml") {
        p.ui.MsgBox(kNotXmlExtensionMessage);
        return;
    }

    p.form.Label4.SetFont(12, true);
    p.form.Text2.SetText(" ");
    p.form.Label4.SetText("Processing file");
    // The engine reads the tables on the driver's thread without locks, and playing stops only
    // at the end of this command: close it before the tables are emptied and rebuilt.
    CloseEngine(p.live);
    ClearVoiceLevels(p.live);
    // TieBar and the note grids belong to each import and start empty there.
    p.score.ClearTables();
    p.FileLines.clear();

    p.settings.PieceIsMusicXml = true;
    p.settings.PieceIsMidi = false;
    p.live.SplitNote.store(0);

    ReadMusicXml(p);
    LoadPieceMap(p);  // after the read: the map's bar count wins over the piece's
    Command2_Click(p);
}

}  // namespace tap
