#include "commands/ImportOptionCommands.h"

#include <string>

#include "commands/HandCommands.h"
#include "commands/ReReadPiece.h"
#include "score/NumberText.h"
#include "voices/OptionAnswers.h"

namespace tap {

void NotaMinima_Click(Program& p) {
    const std::string answer = p.ui.InputBox(
        "Minimum note/value (for midi/midixml files)\r\n"
        "(tipically as a divisor of a crotchet)(RET=default=64)\r\n"
        "(Save map when you find the best value)");
    p.settings.NoteDivisor = NoteDivisorFromAnswer(answer);
    if (p.files.Fitxer.empty()) {
        p.ui.MsgBox("First Open a File");
        return;
    }
    p.form.Text2.SetText("Value-NoteDivisor=" + SignedNumberText(static_cast<double>(p.settings.NoteDivisor)));
    ClearScore(p);
    StopPlaying(p);
    ReReadByKind(p);
}

void TimeSignature_Click(Program& p) {
    p.settings.TimeUnitsPerBar = p.ui.InputBox(
        "Number of 'time units' per bar (only if this information is not included in the file)\r\n"
        "(Save map when you find the best value)");
    p.form.Text2.AppendText("'time units': " + p.settings.TimeUnitsPerBar + " / Remember to save map\r\n");
    ChooseAllVoices(p);
}

void Check3_Click(Program& p) {
    const bool ticked = p.form.Check3.Value();
    if (ticked && p.settings.PieceIsMusicXml) {
        p.ui.MsgBox("Not possible with MusicXML files, convert to Midi");
        // Unticking is a change like any other: this handler runs again for the unticked box
        // and returns the hands to All voices.
        p.form.Check3.SetValue(false);
        return;
    }
    p.settings.PlayAllNotes = ticked;
    ChooseAllVoices(p);
}

}  // namespace tap
