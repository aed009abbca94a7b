// tapaccordo-cli voices PIECE [options]: opens a piece with the window's own open command,
// applies the hand and import options as the window's commands would, and prints the voice
// listing of "Show Voices".
#include <iostream>
#include <string>

#include "CliArgs.h"
#include "CliCommands.h"
#include "CliPiece.h"
#include "CliUi.h"
#include "CliVoiceOptions.h"
#include "commands/WindowCommands.h"
#include "files/PieceKinds.h"
#include "voices/VoiceListing.h"

namespace tap::cli {

const std::string kVoicesUsage =
    "voices PIECE [--right V] [--left V] [--hands-by-pitch NOTE] [--note-divisor N] [--time-units T] [--all-notes] [--joined B-E]...   "
    "list the right hand's notes voice by voice (PIECE: " + UsageExtensions() + " or a score dump)";

namespace {

// The report box's line breaks are CR LF; a terminal wants LF.
std::string WithUnixLineBreaks(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

}  // namespace

int RunVoices(const Args& args) {
    VoiceOptions options;
    std::string piece;
    std::string error;
    if (!ReadPieceAndVoiceOptions(args, "voices", "one PIECE", piece, options, error)) {
        std::cerr << "tapaccordo-cli voices: " << error << "\nusage: tapaccordo-cli " << kVoicesUsage << '\n';
        return 2;
    }

    CliUi ui;
    Program p(ui);
    WireHandlers(p);
    Form_Load(p);
    if (LoadPieceForCli(p, piece, ui) != PieceLoad::Read) return 1;
    if (!ApplyVoiceOptions(p, ui, options)) return 1;

    std::cout << WithUnixLineBreaks(VoiceListingText(p.score));
    return 0;
}

}  // namespace tap::cli
