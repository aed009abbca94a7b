/*
 * Helpers that put a test program in the state the open command leaves after a MidiXML or MusicXML
 * file is chosen. They then read the piece through the program's own commands.
 */
#include "PieceFixtures.h"

#include "commands/BeforeReReading.h"
#include "commands/HandCommands.h"
#include "commands/PlayCommands.h"
#include "commands/ReReadPiece.h"

namespace tap::test {

void OpenMidiXmlPiece(TestProgram& t, const std::string& path) {
    FileNames& f = t.p.files;
    f.Fitxer = path;
    f.FitxerMidxml = path;
    // FitxerMidi keeps only the file name part, while Fitxer and FitxerMidxml keep the full path.
    f.FitxerMidi = std::filesystem::path(path).filename().string();
    t.p.settings.OpenPieceKind = PieceKind::MidiXml;
    Option1_Click(t.p);
}

void OpenMusicXmlPiece(TestProgram& t, const std::string& path) {
    FileNames& f = t.p.files;
    f.Fitxer = path;
    f.FitxerXML = std::filesystem::path(path).filename().string();
    t.p.settings.OpenPieceKind = PieceKind::MusicXml;
    // The hand voice command is disabled before the score is cleared and read again, and playing
    // is stopped last.
    t.p.form.Command_var_hands.SetEnabled(false);
    ClearScore(t.p);
    ReReadMusicXml(t.p);
    StopPlaying(t.p);
}

}  // namespace tap::test
