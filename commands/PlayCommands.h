#pragma once
// Starting and stopping play, and moving the play position to a bar. Window thread only:
// every command stops the engine before it touches the play state and opens it again last.
#include "program/Program.h"

namespace tap {

// The checks before playing: open the selected devices, refuse a piece without right-hand
// notes, send Local Control Off and start the input. True when playing has started.
bool CheckAndOpenDevices(Program& p);

void Command1_Click(Program& p);  // "Start playing"
// "Stop playing"; also the stop every command that re-reads the piece performs. Notes still
// sounding because the player holds their keys, and pedals the player left down, are released
// before Local Control On.
void Command2_Click(Program& p);
void Command4_Click(Program& p);         // "Go to bar .."
void Text5_Change(Program& p);           // the bar box: every change of its text jumps
void CompasEndavant_Click(Program& p);   // ">"
void CompasEnrera_Click(Program& p);     // "<"

// The bar a typed number names, kept inside the bar table: rounded halves to even, numbers
// below 0 give bar 0 and numbers above 2000 give bar 2000.
int BarInTable(double value);

}  // namespace tap
