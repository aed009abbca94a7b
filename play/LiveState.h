#pragma once
// Everything the play engine reads or writes while it runs, apart from the score and the
// devices: where each hand is, the settings the window's thread may change while playing, the
// voice levels, the balance snapshot and the read-out ring.
//
// The positions are written by start and navigation on the window's thread while the engine is
// closed, and by the engine on the MIDI thread while it is open; the gate (Live, InFlight)
// hands them from one thread to the other. The settings and levels are atomics with one writer
// each (SkipBalance and VoiceLevel are also written by the engine at bar entry).
#include <array>
#include <atomic>
#include <cstdint>

#include "play/BalanceLevels.h"
#include "play/PlayerTaps.h"
#include "play/PositionSnapshot.h"
#include "play/ReadoutQueue.h"
#include "score/ScoreModel.h"

namespace tap {

struct LiveState {
    std::array<int, 2> OnPosition{};   // last note-on slot sounded, per hand
    std::array<int, 2> OffPosition{};  // last note-off slot released, per hand
    int NextBar = 0;                   // bar whose first right-hand slot the engine awaits
    int PlayingBar = 0;                // bar the right hand entered last

    // Per note number: note-ons the engine sent on channel 1 that no note-off has matched yet,
    // so that stopping can silence what the player still holds.
    std::array<std::uint16_t, 128> SoundingNotes{};
    std::array<std::uint64_t, 2> SoundingMask{};  // bit per note whose SoundingNotes count is not 0

    // Per input channel: the pedals (bits of PedalBit) the player pressed and has not let up,
    // so that stopping can let them up on the synthesiser.
    std::array<std::uint8_t, 16> PedalsDown{};

    // Keys of each hand pressed and not yet released since the engine opened; and releases to
    // pass over because a loop's wrap already silenced what their presses sounded.
    std::array<int, 2> HeldKeys{};
    std::array<int, 2> SwallowedReleases{};

    // The positions and sounding notes as the window may read them; see PublishPositions.
    PositionSnapshot Shown;

    // The engine acts on messages only while Live is set; InFlight counts the callbacks
    // running, so the window's thread can wait until none is (see OpenEngine / CloseEngine).
    std::atomic<bool> Live{false};
    std::atomic<int> InFlight{0};

    // The settings the engine reads at every key.
    std::atomic<double> SplitNote{64};
    std::atomic<bool> TwoHands{false};
    std::array<std::atomic<std::uint8_t>, kMaxBar + 1> JoinedBars{};  // 1 = right hand plays every voice
    std::atomic<bool> SkipBalance{false};
    std::atomic<bool> DontMapChoice{false};
    std::atomic<bool> ShowNotes{false};
    // The bars played over and over, packed by PackLoopBars; 0 when no loop is set.
    std::atomic<std::uint32_t> LoopBars{0};
    // The hand the program plays for the player (-1: none). While it is set every key plays the
    // other hand, and each press goes into PlayerPresses for the accompaniment to follow.
    std::atomic<int> AccompaniedHand{-1};
    PlayerTaps PlayerPresses;
    AccompaniedSlots Accompanied;

    // Per voice 0..100: how much the engine lowers the velocity, in percent.
    std::array<std::atomic<std::int16_t>, kMaxVoice + 1> VoiceLevel{};

    // The balance items per bar as the engine reads them; see BalancePublisher.
    BalancePublisher balance;

    // Read-outs from the engine to the window: each hand's chord, the note listing and the bar.
    ReadoutQueue Readouts;
};

// Sets every VoiceLevel entry to 0. Window thread.
void ClearVoiceLevels(LiveState& live);

}  // namespace tap
