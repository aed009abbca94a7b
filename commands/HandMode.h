#pragma once
// Entering the All voices hand mode, for the option button and for the commands that leave
// the two-hands mode on their own (opening a MIDI piece, the time units, "Playing all notes").
// The piece is read again by a reader the caller names, so this file knows no reader.
// Window thread only.
#include <functional>

#include "program/Program.h"

namespace tap {

// Reads the piece again, in whatever hand mode the settings hold; true when it was read with
// notes to strike.
using ReadPieceAgain = std::function<bool(Program&)>;

// What a hand command says when no piece is open.
inline constexpr const char* kNoPieceOpen = "First Open a File";

// Selects an option button without running its handler: the caller runs the steps itself,
// exactly once, whether or not the button is wired.
void SelectQuietly(Control& option);

// The steps of "All voices/all keyboard (default)": one hand plays every voice on the whole
// keyboard, the piece read again by readAgain, then stopped. Without an open piece only says so.
// True when the piece was read again with notes to strike.
bool PlayAllVoices(Program& p, const ReadPieceAgain& readAgain);

// The same run on behalf of another command: Option1 is shown selected as well, so the option
// buttons keep telling the mode in force. True as PlayAllVoices.
bool ChooseAllVoices(Program& p, const ReadPieceAgain& readAgain);

}  // namespace tap
