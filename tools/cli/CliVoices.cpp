// tapaccordo-cli voices PIECE [options]: opens a piece with the window's own open command,
// applies the hand and import options as the window's commands would, and prints the voice
// listing of "Show Voices".
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "CliCommands.h"
#include "CliUi.h"
#include "CliVoiceOptions.h"
#include "app/Commands.h"
#include "import/midixml/OpenMidi.h"
#include "import/musicxml/OpenMusicXml.h"
#include "score/ScoreDump.h"
#include "voices/VoiceListing.h"

namespace tap::cli {
namespace {

const std::string kUsage = std::string("voices PIECE ") + kVoiceOptionsUsage +
                           "   list the right hand's notes voice by voice (PIECE: .mid, .midxml, .xml or a score dump)";

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// The open command of the File menu that takes this file, by its extension; none for others.
void (*OpenCommandFor(std::string_view path))(Program&) {
    for (std::string_view ext : {".mid", ".MID", ".midi", ".MIDI"})
        if (EndsWith(path, ext)) return &mnuOpenItem2_Click;
    for (std::string_view ext : {".midxml", ".xmid"})
        if (EndsWith(path, ext)) return &mnuOpenItem3_Click;
    for (std::string_view ext : {".xml", ".XML"})
        if (EndsWith(path, ext)) return &mnuOpenItem_Click;
    return nullptr;
}

bool ReadDump(Program& p, const std::string& path, CliUi& ui) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        ui.MsgBox("Cannot read " + path);
        return false;
    }
    std::string error;
    if (!ReadScoreDump(text.str(), p.score, error)) {
        ui.MsgBox(path + ": " + error);
        return false;
    }
    return true;
}

// The report box's line breaks are CR LF; a terminal wants LF.
std::string WithUnixLineBreaks(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

int Run(const Args& args) {
    VoiceOptions options;
    std::string piece;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionTaken taken = TakeVoiceOption(args, i, options);
        if (taken == OptionTaken::Yes) continue;
        if (taken == OptionTaken::Bad || args[i].rfind("--", 0) == 0 || !piece.empty()) {
            std::cerr << "usage: tapaccordo-cli " << kUsage << '\n';
            return 2;
        }
        piece = args[i];
    }
    if (piece.empty()) {
        std::cerr << "usage: tapaccordo-cli " << kUsage << '\n';
        return 2;
    }

    CliUi ui;
    Program p(ui);
    WireHandlers(p);
    Form_Load(p);
    if (const auto open = OpenCommandFor(piece)) {
        ui.fileAnswers.push_back(piece);
        open(p);
        // A piece that was read names itself in the status line.
        const std::string& status = p.form.Label4.Text();
        if (status.empty() || status == "Processing file") return 1;
    } else if (!ReadDump(p, piece, ui)) {
        return 1;
    }
    if (!ApplyVoiceOptions(p, ui, options)) return 1;

    std::cout << WithUnixLineBreaks(VoiceListingText(p.score));
    return 0;
}

const Registration registration{{"voices", kUsage.c_str(), &Run}};

}  // namespace
}  // namespace tap::cli
