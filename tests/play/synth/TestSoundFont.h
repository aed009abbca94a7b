#pragma once
// The tests sound with the smallest General MIDI font installed: it reads in a fraction of
// the time of the full one and exercises the same code.
#include <filesystem>
#include <string>

#include "play/synth/BuiltInSynth.h"

namespace tap::test {

inline std::string TestSoundFont() {
    constexpr const char* kSmall = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    std::error_code error;
    return std::filesystem::is_regular_file(kSmall, error) ? kSmall : FindSoundFont();
}

}  // namespace tap::test
