#include "CliPiece.h"

#include <fstream>
#include <sstream>

#include "commands/OpenMidiCommands.h"
#include "commands/OpenMusicXmlCommand.h"
#include "score/ScoreDump.h"

namespace tap::cli {
namespace {

struct OpenCommandEntry {
    std::string_view extensions[4];
    OpenCommand open;
};

const OpenCommandEntry kOpenCommands[] = {
    {{".mid", ".MID", ".midi", ".MIDI"}, &mnuOpenItem2_Click},
    {{".midxml", ".xmid"}, &mnuOpenItem3_Click},
    {{".xml", ".XML"}, &mnuOpenItem_Click},
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

OpenCommand OpenCommandFor(std::string_view path) {
    for (const auto& command : kOpenCommands)
        for (std::string_view ext : command.extensions)
            if (!ext.empty() && path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext)
                return command.open;
    return nullptr;
}

bool PieceWasRead(const Program& p) {
    const std::string& status = p.form.Label4.Text();
    return !status.empty() && status != "Processing file";
}

bool LoadPieceForCli(Program& p, const std::string& path, CliUi& ui) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        ui.MsgBox("Cannot read " + path);
        return false;
    }
    if (const OpenCommand open = OpenCommandFor(path)) {
        ui.fileAnswers.push_back(path);
        open(p);
        return true;
    }
    std::string error;
    if (!ReadScoreDump(text, p.score, error)) {
        ui.MsgBox(path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace tap::cli
