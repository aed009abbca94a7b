// tapaccordo-cli devices: the input and output lines the window offers, and which way the built-in
// synthesizer reaches the sound card with its output latency.
#include <iostream>

#include "CliArgs.h"
#include "CliCommands.h"
#include "commands/PlayerDevices.h"

namespace tap::cli {

const std::string kDevicesUsage =
    "devices [--no-sound]   list the MIDI inputs and outputs as the window lists them, and open the "
    "built-in synthesizer to say which audio path it takes and its latency (not with --no-sound)";

int RunDevices(const Args& args) {
    bool openSound = true;
    for (const std::string& arg : args) {
        if (arg != "--no-sound") {
            std::cerr << "tapaccordo-cli devices: "
                      << (IsOptionWord(arg) ? NotAnOptionOf("devices", arg) : "devices takes no file, not '" + arg + "'")
                      << "\nusage: tapaccordo-cli " << kDevicesUsage << '\n';
            return 2;
        }
        openSound = false;
    }
    std::string opened;
    MidiDevices devices;
    AddPlayerDevices(devices, {}, [&](const std::string& text) { opened = text; });
    std::cout << "inputs:\n";
    for (const std::string& name : devices.InputNames()) std::cout << "  " << name << '\n';
    const std::vector<std::string> outputs = devices.OutputNames();
    std::cout << "outputs:\n";
    for (const std::string& name : outputs) std::cout << "  " << name << '\n';
    if (!openSound) return 0;
    // The built-in synthesizer is always the first output line.
    const DeviceResult result = devices.OutOpen(0);
    devices.OutClose();
    if (!opened.empty()) {
        std::cout << opened << '\n';
        return 0;
    }
    std::cerr << "tapaccordo-cli devices: " << result.problem << '\n';
    return 1;
}

}  // namespace tap::cli
