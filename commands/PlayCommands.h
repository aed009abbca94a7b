#pragma once
// Starting and stopping play, and moving the play position to a bar. Window thread only:
// every command stops the engine before it touches the play state and opens it again last.
#include <optional>

#include "program/Program.h"

namespace tap {

// The checks before playing: open the selected devices, refuse a piece without right-hand
// notes, send Local Control Off and start the input. True when playing has started.
// goingOnAt: the tempo an accompaniment heard before a jump, which it keeps (see AccompanistFor).
bool CheckAndOpenDevices(Program& p, std::optional<double> goingOnAt = std::nullopt);

// "Start playing": from bar 1.
void StartPlaying(Program& p);
// "Stop playing"; also the stop every command that re-reads the piece performs. Notes still
// sounding because the player holds their keys, and pedals the player left down, are released
// before Local Control On.
void StopPlaying(Program& p);
// "Go to bar ..": asks for the bar until it lies within the piece.
void GoToBar(Program& p);
// The bar box: every change of its text jumps to the bar it names (the last bar beyond it).
void GoToBarInBox(Program& p);
// ">" and "<": the bar after or before the one the player is at; "<" before bar 0 stays stopped.
// A jump while the program accompanies the player goes on in the tempo it heard, without a
// count-in.
void GoToNextBar(Program& p);
void GoToPreviousBar(Program& p);

// The controls' handlers, wired to the verbs above.
void Command1_Click(Program& p);
void Command2_Click(Program& p);
void Command4_Click(Program& p);
void Text5_Change(Program& p);
void CompasEndavant_Click(Program& p);
void CompasEnrera_Click(Program& p);

}  // namespace tap
