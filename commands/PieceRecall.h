#pragma once
// Coming back to a piece where it was left: the hand mode and the hands' voices, the bar, the
// loop, the listening tempo, the split note and the hand the program plays are remembered with
// the open piece (files/PieceMemory, in p.piecesFolder) and put back when it is opened again.
// Window thread only.
#include <optional>
#include <string>

#include "commands/HandCommands.h"
#include "files/PieceMemory.h"
#include "program/Program.h"

namespace tap {

// The hand mode kept with a piece; the voices only in Left hand + Right hand.
struct RememberedHands {
    HandsMode mode = HandsMode::AllVoices;
    std::string rightVoices;
    std::string leftVoices;
    bool operator==(const RememberedHands&) const = default;
};

// The hand mode in memory when it still fits a piece of voiceCount voices: each hand's voices a
// number or "from-to" naming voices the piece has ("0", no voice, for one hand at most). Nothing
// when none is kept or the value is damaged or beyond the piece.
std::optional<RememberedHands> HandsToRecall(const PieceMemory& memory, int voiceCount);

// Keeps where the open piece is left; nothing without a piece or a folder to keep it in.
void RememberOpenPiece(Program& p);

// Puts back what was remembered of the piece just opened, each value only when it still fits
// the piece, and says what in the status line. A damaged memory is ignored with a note. The hand
// mode is applied whole through the hand commands, which read the piece again; the bar and the
// loop come back after it.
void RecallOpenPiece(Program& p);

}  // namespace tap
