#pragma once
// Where each hand is in the piece while playing. Written by start and navigation on the
// window's thread while the input is closed, and by the engine on the MIDI thread while open.
#include <array>

namespace tap {

struct PlayState {
    std::array<int, 2> OnPosition{};   // last note-on slot sounded, per hand
    std::array<int, 2> OffPosition{};  // last note-off slot released, per hand
    int NextBar = 0;                   // bar whose first right-hand slot the engine awaits
    int PlayingBar = 0;                // bar the right hand entered last
};

}  // namespace tap
