#pragma once
// Where each hand is in the piece while playing. Written by start and navigation on the
// window's thread while the engine is closed, and by the engine on the MIDI thread while it is
// open; the gate below hands the state from one thread to the other.
#include <array>
#include <atomic>
#include <cstdint>

#include "app/state/ReadoutQueue.h"

namespace tap {

struct PlayState {
    std::array<int, 2> OnPosition{};   // last note-on slot sounded, per hand
    std::array<int, 2> OffPosition{};  // last note-off slot released, per hand
    int NextBar = 0;                   // bar whose first right-hand slot the engine awaits
    int PlayingBar = 0;                // bar the right hand entered last

    // Per note number: note-ons the engine sent on channel 1 that no note-off has matched yet,
    // so that stopping can silence what the player still holds.
    std::array<std::uint16_t, 128> SoundingNotes{};

    // The engine acts on messages only while Live is set; InFlight counts the callbacks
    // running, so the window's thread can wait until none is (see OpenEngine / CloseEngine).
    std::atomic<bool> Live{false};
    std::atomic<int> InFlight{0};

    // Read-outs from the engine to the window (Text1, Text2, Text3, Text4).
    ReadoutQueue Readouts;
};

}  // namespace tap
