// tapaccordo-cli devices: the input and output lines the window offers, and which way the built-in
// synthesizer reaches the sound card with its output latency and the SoundFont it plays.
#include <iostream>

#include "CliArgs.h"
#include "CliCommands.h"
#include "commands/PlayerDevices.h"

namespace tap::cli {

const std::string kDevicesUsage =
    "devices [--no-sound] [--soundfont FILE]   list the MIDI inputs and outputs as the window lists them, "
    "and open the built-in synthesizer to say which audio path it takes, its latency (granted or asked) "
    "and its SoundFont (not with --no-sound)";

int RunDevices(const Args& args) {
    bool openSound = true;
    std::string soundFont;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-sound") {
            openSound = false;
        } else if (args[i] == "--soundfont" && i + 1 < args.size()) {
            soundFont = args[++i];
        } else {
            const std::string& arg = args[i];
            std::cerr << "tapaccordo-cli devices: "
                      << (arg == "--soundfont" ? "--soundfont needs a file"
                          : IsOptionWord(arg)  ? NotAnOptionOf("devices", arg)
                                               : "devices takes no file, not '" + arg + "'")
                      << "\nusage: tapaccordo-cli " << kDevicesUsage << '\n';
            return 2;
        }
    }
    std::string opened;
    MidiDevices devices;
    const PlayerDeviceHandles handles = AddPlayerDevices(devices, {}, [&](const std::string& text) { opened = text; });
    // A SoundFont that cannot be used is one line of the listing; the sound stays the system's.
    const std::string refused = soundFont.empty() ? std::string() : handles.synth->UseSoundFont(soundFont);
    std::cout << "inputs:\n";
    for (const std::string& name : devices.InputNames()) std::cout << "  " << name << '\n';
    const std::vector<std::string> outputs = devices.OutputNames();
    std::cout << "outputs:\n";
    for (const std::string& name : outputs) std::cout << "  " << name << '\n';
    if (!refused.empty()) std::cout << "soundfont: " << refused << '\n';
    if (!openSound) return 0;
    const std::string& font = handles.synth->SoundFont();
    std::cout << "soundfont: " << (font.empty() ? "none found" : font) << '\n';
    // The built-in synthesizer is always the first output line. Not opening it is a finding of
    // the listing, not a failure of the command.
    const DeviceResult result = devices.OutOpen(0);
    devices.OutClose();
    std::cout << "sound: " << (opened.empty() ? result.problem : opened) << '\n';
    return 0;
}

}  // namespace tap::cli
