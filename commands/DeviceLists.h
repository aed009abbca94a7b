#pragma once
// The two device lists of the form: List2 names the inputs, List3 the outputs, in device
// order. Window thread only.
#include <string>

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

}  // namespace tap
