/*
 * Saves the notes recorded in the last playing session as a MIDI file, after checking that at
 * least one note was played.
 */
#include "commands/SavePerformanceCommand.h"
#include "commands/ReportText.h"

#include <string>

#include "files/PieceKinds.h"
#include "play/record/StandardMidiFile.h"

namespace tap {

namespace {

bool HasMidiExtension(const std::string& path) { return PieceKindOfPath(path) == PieceKind::Midi; }

}  // namespace

void SavePerformance(Program& p) {
    // Taken before the dialog: the recording is what was played when the person asked.
    const std::vector<RecordedMessage> messages = p.midi.Recorder.Messages();
    bool anyNote = false;
    // A status byte with high nibble 0x90 is a MIDI note-on on any channel; without one, nothing
    // is saved.
    for (const RecordedMessage& m : messages) anyNote = anyNote || (m.message & 0xF0u) == 0x90u;
    if (!anyNote) {
        p.ui.MsgBox("Nothing has been played yet: there is no performance to save");
        return;
    }
    // For example, FitxerNoExt "song" suggests "song_performance.mid".
    const std::string suggested =
        p.files.FitxerNoExt.empty() ? std::string("performance.mid") : p.files.FitxerNoExt + "_performance.mid";
    std::string path = p.ui.SaveFileDialog("*.mid", suggested);
    if (path.empty()) return;
    // When the chosen path does not have a MIDI extension, one is added, so "take1" is saved as
    // "take1.mid".
    if (!HasMidiExtension(path)) path += ".mid";
    std::string error;
    if (!SavePerformanceMidi(path, messages, error)) {
        p.ui.MsgBox("The performance could not be saved: " + error);
        return;
    }
    std::string report = "Performance saved in " + path;
    // Dropped counts messages the full recorder could not keep, and they are named in the report.
    if (p.midi.Recorder.Dropped() > 0)
        report += " (the recording was full: the last " + std::to_string(p.midi.Recorder.Dropped()) +
                  " messages are missing)";
    AppendReport(p, report + "\r\n");
}

void mnuSaveRecordingItem_Click(Program& p) { SavePerformance(p); }

}  // namespace tap
