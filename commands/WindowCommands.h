#pragma once
// Start-up, shutdown and the window's own commands, and the wiring of every control to its
// handler. Shared by the window, the command-line tool and the tests.
#include "program/Program.h"

namespace tap {

// Where the hands are and which notes sound, for the music view, with the snapshot's sequence
// number (it changes whenever the engine moves). While the engine is closed the window's thread
// owns the positions, so a jump to a bar shows before the first key.
std::uint32_t ViewPositions(Program& p, Positions& out);

void Form_Load(Program& p);
void Form_Unload(Program& p);   // shutdown: Local Control On, devices closed
// "Exit": shuts down and quits.
void ExitProgram(Program& p);
// "Show notes and voices": the note listing follows the box.
void ShowNotesAsTicked(Program& p);

// The controls' handlers, wired to the verbs above.
void Command3_Click(Program& p);
void Check2_Click(Program& p);

// Connects every control's Click to its handler. Call once, before Form_Load.
void WireHandlers(Program& p);

}  // namespace tap
