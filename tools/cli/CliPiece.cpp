#include "CliPiece.h"

#include <fstream>
#include <sstream>

#include "commands/OpenPiece.h"
#include "score/ScoreDump.h"

namespace tap::cli {

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

PieceLoad LoadPieceForCli(Program& p, const std::string& path, CliUi& ui) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        ui.MsgBox("Cannot read " + path);
        return PieceLoad::Unreadable;
    }
    if (const OpenMenuCommand open = OpenMenuCommandFor(PieceKindOfPath(path))) {
        ui.fileAnswers.push_back(path);
        return open(p) ? PieceLoad::Read : PieceLoad::Refused;
    }
    std::string error;
    if (!ReadScoreDump(text, p.score, error)) {
        ui.MsgBox(path + ": " + error);
        return PieceLoad::Unreadable;
    }
    return PieceLoad::Read;
}

}  // namespace tap::cli
