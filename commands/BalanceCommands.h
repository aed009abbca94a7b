#pragma once
// The voice balance editor: per-bar voice level items that the play engine applies when the
// right hand enters a bar, and the switch that leaves them out while two hands play.
#include "program/Program.h"

namespace tap {

// The dialog of "Voice balance (map)": asks for bar, voices and percentage until the answer
// is empty or clears the whole map. Changes BalanceMap (published for the engine) and, when a
// bar or the whole map is deleted, resets every voice level at once.
void EditVoiceBalance(Program& p);

// "Don't use voice balance when using two hands": reverses the check mark and makes the new
// state the engine's choice outside joined bars.
void ToggleBalanceWithTwoHands(Program& p);

// The controls' handlers, wired to the verbs above.
void Command9_Click(Program& p);
void Dont_map_Click(Program& p);

}  // namespace tap
