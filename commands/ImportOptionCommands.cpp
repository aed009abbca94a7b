#include "commands/ImportOptionCommands.h"

#include <optional>
#include <string>

#include "commands/BeforeReReading.h"
#include "commands/HandCommands.h"
#include "commands/PlayCommands.h"
#include "commands/ReReadPiece.h"
#include "score/NumberText.h"
#include "voices/OptionAnswers.h"

namespace tap {

// A cancelled box changes nothing: only an answer given with OK, even an empty one (the
// default 64), sets the value and reads the piece again.
void AskMinimumNoteValue(Program& p) {
    const std::optional<std::string> answer = p.ui.InputBoxOrCancel(
        "Minimum note/value (for midi/midixml files)\r\n"
        "(tipically as a divisor of a crotchet)(RET=default=64)\r\n"
        "(Save map when you find the best value)");
    if (!answer) return;
    p.settings.NoteDivisor = NoteDivisorFromAnswer(*answer);
    if (p.files.Fitxer.empty()) {
        p.ui.MsgBox("First Open a File");
        return;
    }
    // A line of its own: the report of the reading follows it.
    p.form.Text2.SetText("Value-NoteDivisor=" + SignedNumberText(static_cast<double>(p.settings.NoteDivisor)) +
                         "\r\n");
    ClearScore(p);
    StopPlaying(p);
    ReReadByKind(p);
}

// A cancelled box keeps the setting and the hands; an empty answer given with OK stores empty
// text, as opening a MIDI file does.
void AskTimeUnitsPerBar(Program& p) {
    std::optional<std::string> answer = p.ui.InputBoxOrCancel(
        "Number of 'time units' per bar (only if this information is not included in the file)\r\n"
        "(Save map when you find the best value)");
    if (!answer) return;
    p.settings.TimeUnitsPerBar = std::move(*answer);
    // The reading empties the report box for its own report: the note goes above it.
    const std::string note = "'time units': " + p.settings.TimeUnitsPerBar + " / Remember to save map\r\n";
    ChooseAllVoices(p);
    p.form.Text2.SetText(note + p.form.Text2.Text());
}

void ApplyPlayAllNotes(Program& p) {
    const bool ticked = p.form.Check3.Value();
    if (ticked && p.settings.OpenPieceKind == PieceKind::MusicXml) {
        p.ui.MsgBox("Not possible with MusicXML files, convert to Midi");
        // Unticking is a change like any other: this handler runs again for the unticked box
        // and returns the hands to All voices.
        p.form.Check3.SetValue(false);
        return;
    }
    p.settings.PlayAllNotes = ticked;
    ChooseAllVoices(p);
}

void NotaMinima_Click(Program& p) { AskMinimumNoteValue(p); }
void TimeSignature_Click(Program& p) { AskTimeUnitsPerBar(p); }
void Check3_Click(Program& p) { ApplyPlayAllNotes(p); }

}  // namespace tap
