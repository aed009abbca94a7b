/*
 * Loads a subcommand's piece and starts the program with the virtual devices. A path whose
 * extension names a piece kind goes to that kind's open command; any other path is read as a score
 * dump. Every load failure is reported through ui.MsgBox.
 */
#include "CliPiece.h"

#include <iostream>

#include "commands/OpenPiece.h"
#include "commands/WindowCommands.h"
#include "files/InputFile.h"
#include "score/NumberText.h"
#include "score/ScoreDump.h"

namespace tap::cli {

bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string_view what, std::string& text,
                   std::string& problem) {
    return ReadInputFile(path, maxBytes, what, text, problem);
}

bool BarWithinPiece(const Program& p, const std::string& bar, std::string_view subcommand) {
    // Only the leading number of the text is compared, and only against LastBar.
    if (LeadingNumber(bar) <= p.score.LastBar) return true;
    std::cerr << "tapaccordo-cli " << subcommand << ": --bar " << bar << " lies beyond the last bar of the piece ("
              << p.score.LastBar << ")\n";
    return false;
}

PieceLoad LoadPieceForCli(Program& p, const std::string& path, CliUi& ui) {
    // A music file is left to its open command, which checks it as the window does.
    if (PieceKindOfPath(path) != PieceKind::None) {
        // Checked before the open command runs, so a file that fails the check is never opened.
        const InputCheck check = CheckPieceFile(path);
        if (check.state != InputState::Fine) {
            ui.MsgBox(check.message);
            return PieceLoad::Unreadable;
        }
        // Refused means the open command ran but read no piece.
        return OpenPieceFile(p, path) ? PieceLoad::Read : PieceLoad::Refused;
    }
    std::string text;
    std::string problem;
    // Any path without a known piece extension is read as a score dump of at most 64 MB.
    if (!ReadWholeFile(path, kMaxScoreDumpBytes, "score dump", text, problem)) {
        ui.MsgBox(problem);
        return PieceLoad::Unreadable;
    }
    std::string error;
    if (!ReadScoreDump(text, p.score, error)) {
        ui.MsgBox(path + ": " + error);
        return PieceLoad::Unreadable;
    }
    return PieceLoad::Read;
}

std::shared_ptr<VirtualMidiLog> StartWithVirtualDevices(Program& p) {
    auto log = std::make_shared<VirtualMidiLog>();
    p.midi.AddBackend(std::make_unique<VirtualMidi>(log));
    WireHandlers(p);
    Form_Load(p);
    // Both lists are set to their first entry after Form_Load, as a person choosing the first
    // input and output would.
    p.form.List2.SetListIndex(0);
    p.form.List3.SetListIndex(0);
    return log;
}

}  // namespace tap::cli
