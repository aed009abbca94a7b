#pragma once
// Coming back to a piece where it was left: the bar, the loop, the listening tempo, the split
// note and the hand the program plays are remembered with the open piece (files/PieceMemory, in p.piecesFolder)
// and put back when it is opened again. Window thread only.
#include "program/Program.h"

namespace tap {

// Keeps where the open piece is left; nothing without a piece or a folder to keep it in.
void RememberOpenPiece(Program& p);

// Puts back what was remembered of the piece just opened, each value only when it still fits
// the piece, and says what in the status line. A damaged memory is ignored with a note.
void RecallOpenPiece(Program& p);

}  // namespace tap
