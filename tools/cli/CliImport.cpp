// tapaccordo-cli import FILE: opens a piece with the window's own open verb and prints what
// the import reported and the score model it built.
#include <iostream>
#include <string>

#include "CliArgs.h"
#include "CliCommands.h"
#include "CliUi.h"
#include "CliVoiceOptions.h"
#include "commands/OpenPiece.h"
#include "commands/WindowCommands.h"
#include "score/ScoreDump.h"

namespace tap::cli {

int RunImport(const Args& args) {
    VoiceOptions options;
    std::string path;
    std::string error;
    if (!ReadPieceAndVoiceOptions(args, "import", "one FILE", path, options, error)) {
        std::cerr << "tapaccordo-cli import: " << error << "\nusage: tapaccordo-cli import FILE " << kVoiceOptionsUsage
                  << '\n';
        return 2;
    }
    if (PieceKindOfPath(path) == PieceKind::None) {
        std::cerr << "tapaccordo-cli: no open command reads '" << path << "' (" << OpenableExtensions() << ")\n";
        return 2;
    }
    CliUi ui;
    // Checked before any reader opens it: a pipe or a device would block or never end.
    if (const InputCheck check = CheckPieceFile(path); check.state != InputState::Fine) {
        ui.MsgBox(check.message);
        return 1;
    }
    Program p(ui);
    WireHandlers(p);
    // The hand and import options act on a piece that was read, as the window's commands do.
    const bool opened = OpenPieceFile(p, path);
    const bool optionsTaken = !opened || ApplyVoiceOptions(p, ui, options);

    std::string report = p.form.Text2.Text();
    for (std::size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at))
        report.erase(at, 1);
    std::cout << report;
    if (!report.empty() && report.back() != '\n') std::cout << '\n';
    std::cout << "----\n" << WriteScoreDump(p.score);
    return opened && optionsTaken ? 0 : 1;
}

const std::string kImportUsage =
    "import FILE [--right V] [--left V] [--hands-by-pitch NOTE] [--note-divisor N] [--time-units T] [--all-notes] [--joined B-E]...   "
    "open a " + UsageExtensions() + " piece and print the report and the score model";

}  // namespace tap::cli
