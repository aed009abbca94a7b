#pragma once
// Advice the program gives once per piece: remembered with the piece (files/PieceMemory) in
// p.piecesFolder, so that opening the piece again does not ask the person to read it again.
// Without that folder every open gives it, as a program that remembers nothing must.
// Window thread only.
#include <string>

#include "program/Program.h"

namespace tap {

// True when the advice named key has not been given for the piece at piecePath yet; it then
// counts as given from now on.
bool FirstTimeForPiece(Program& p, const std::string& piecePath, const std::string& key);

}  // namespace tap
