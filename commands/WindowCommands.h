#pragma once
// Start-up, shutdown and the window's own commands, and the wiring of every control to its
// handler. Shared by the window, the command-line tool and the tests.
#include "program/Program.h"

namespace tap {

// Fills List2 with the input devices and List3 with the output devices, in device order.
void FillDeviceLists(Program& p);

// Reads the device lists again while nothing is open (a keyboard plugged in since shows up),
// keeping each selected device selected by its name; a device gone away leaves its list without
// a selection.
void RefreshDeviceLists(Program& p);

// Selects the line of list named name, if the list has one; false when it has none.
bool SelectDeviceByName(Control& list, const std::string& name);

// The name on the selected line of a device list; empty when none is selected.
std::string SelectedDeviceName(const Control& list);

// Applies the queued read-outs of the engine to the form: Text1, Text3, Text4 replaced, the
// note listing inserted into Text2 at its caret. The window calls it on a timer.
void DrainReadouts(Program& p);

// Where the hands are and which notes sound, for the music view, with the snapshot's sequence
// number (it changes whenever the engine moves). While the engine is closed the window's thread
// owns the positions, so a jump to a bar shows before the first key.
std::uint32_t ViewPositions(Program& p, Positions& out);

void Form_Load(Program& p);
void Form_Unload(Program& p);   // shutdown: Local Control On, devices closed
void Command3_Click(Program& p);  // "Exit"
void Check2_Click(Program& p);    // "Show notes and voices"

// Connects every control's Click to its handler. Call once, before Form_Load.
void WireHandlers(Program& p);

}  // namespace tap
