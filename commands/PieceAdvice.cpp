/*
 * Reads the piece's memory, returns false when the key is already there, and otherwise marks the
 * key, writes the memory back and returns true. Without a folder or a path, every call returns
 * true.
 */
#include "commands/PieceAdvice.h"

#include "files/PieceMemory.h"

namespace tap {

bool FirstTimeForPiece(Program& p, const std::string& piecePath, const std::string& key) {
    if (p.piecesFolder.empty() || piecePath.empty()) return true;
    std::string note;
    PieceMemory memory = ReadPieceMemory(p.piecesFolder, piecePath, note);
    if (!note.empty()) TellStatus(p, note);
    // Any value under key counts as given. A failed write still returns true, so the advice comes
    // again next time.
    if (memory.count(key) != 0) return false;
    memory.emplace(key, std::string(1, '1'));
    if (const std::string problem = WritePieceMemory(p.piecesFolder, piecePath, memory); !problem.empty())
        TellStatus(p, "Could not remember the piece: " + problem);
    return true;
}

}  // namespace tap
