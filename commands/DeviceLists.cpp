/*
 * Keeps List2 and List3 in step with the MIDI device names, both filled in the device layer's
 * order. RefreshDeviceLists remembers each selection by name before refilling and selects it again
 * by name afterwards, so a device that moves in the order stays selected.
 */
#include "commands/DeviceLists.h"

#include <utility>

namespace tap {

void FillDeviceLists(Program& p) {
    p.form.List2.ClearItems();
    for (auto& name : p.midi.InputNames()) p.form.List2.AddItem(std::move(name));
    p.form.List3.ClearItems();
    for (auto& name : p.midi.OutputNames()) p.form.List3.AddItem(std::move(name));
}

bool SelectDeviceByName(Control& list, const std::string& name) {
    const auto& items = list.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == name) {
            list.SetListIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

std::string SelectedDeviceName(const Control& list) {
    const int index = list.ListIndex();
    // A negative index means no line is selected.
    return index >= 0 ? list.Items()[static_cast<std::size_t>(index)] : std::string();
}

void RefreshDeviceLists(Program& p) {
    if (p.midi.InputOpen() || p.midi.OutputOpen()) return;  // a line's index must keep naming the open device
    const std::string input = SelectedDeviceName(p.form.List2);
    const std::string output = SelectedDeviceName(p.form.List3);
    // The lists are refilled only when either differs from the devices' names, so unchanged lists
    // keep their selections as they are.
    if (p.midi.InputNames() == p.form.List2.Items() && p.midi.OutputNames() == p.form.List3.Items()) return;
    FillDeviceLists(p);
    if (!input.empty()) SelectDeviceByName(p.form.List2, input);
    if (!output.empty()) SelectDeviceByName(p.form.List3, output);
}

}  // namespace tap
