#pragma once
// Short names for the key messages a test plays and expects, and what a sent message says.
#include <cstdint>
#include <map>
#include <vector>

#include "play/devices/MidiDevices.h"

namespace tap::test {

constexpr std::uint32_t On(int note, int velocity, int channel = 0) {
    return PackShort(static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(note),
                     static_cast<std::uint8_t>(velocity));
}
constexpr std::uint32_t Off(int note, int velocity = 0, int channel = 0) {
    return PackShort(static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(note),
                     static_cast<std::uint8_t>(velocity));
}

constexpr int Pitch(std::uint32_t message) { return static_cast<int>((message >> 8) & 0x7F); }

// A note-on of any channel with a touch above 0: one that sounds.
constexpr bool IsSoundingOn(std::uint32_t message) {
    return (message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) != 0;
}

// Per pitch: the note-ons among messages minus the note-offs (a note-on of touch 0 is neither);
// every count 0 means nothing was left sounding.
inline std::map<int, int> SoundingByPitch(const std::vector<std::uint32_t>& messages) {
    std::map<int, int> sounding;
    for (std::uint32_t m : messages) {
        if (IsSoundingOn(m)) ++sounding[Pitch(m)];
        if ((m & 0xF0) == 0x80) --sounding[Pitch(m)];
    }
    return sounding;
}

}  // namespace tap::test
