#pragma once
// What the program remembers of each piece from one run to the next (the advice given once,
// the hands, the loop, the bar left at): lines "key=value" in a file of the user's data folder,
// one file a piece, named after the piece's absolute path. The file comes from outside the
// program's control: a damaged, oversized or hostile one reads as nothing remembered, with a
// note, never more. Window thread only.
#include <map>
#include <string>

namespace tap {

using PieceMemory = std::map<std::string, std::string>;

// $XDG_DATA_HOME/tapaccordo/pieces, else ~/.local/share/tapaccordo/pieces; only named here.
std::string UserPiecesFolder();

// The file in folder that remembers the piece at piecePath.
std::string PieceMemoryPath(const std::string& folder, const std::string& piecePath);

// The piece's memory; empty when there is none. A file that cannot be read whole, or holds a
// line other than key=value (a key of letters, a value of printable characters), is ignored
// whole: note then says so.
PieceMemory ReadPieceMemory(const std::string& folder, const std::string& piecePath, std::string& note);

// Writes memory for the piece (the folder made private first). Empty, or the reason it failed.
std::string WritePieceMemory(const std::string& folder, const std::string& piecePath, const PieceMemory& memory);

// Whether text may be kept as a value: printable, no line end, within the size a file allows.
bool RememberableValue(const std::string& text);

}  // namespace tap
