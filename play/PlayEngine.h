#pragma once
// The play engine: every key the player strikes sounds the next slot of that hand, every
// release silences the slot its matching press sounded. Runs on the MIDI driver's thread.
#include <cstdint>

#include "play/LiveState.h"
#include "play/devices/MidiDevices.h"
#include "score/ScoreModel.h"

namespace tap {

// What the engine works on: its own live state, the score it reads (never writes) and the
// devices it sends to. The window's thread rebuilds the score only while the engine is closed.
struct PlayEngine {
    LiveState& live;
    const ScoreModel& score;
    MidiDevices& midi;
};

// thread: midi. Once per incoming short message, in arrival order. Allocates nothing, takes no
// lock, never waits for the window: read-outs go to live.Readouts, notes to midi.
// Does nothing while the engine is closed.
void InputCallback(PlayEngine& engine, std::uint32_t message) noexcept;

// The device layer's handler shape for InputCallback; context is the PlayEngine.
void EngineInput(void* context, std::uint32_t message) noexcept;  // thread: midi

// Loads the decoded balance items of one bar into VoiceLevel; bars without items, and bars
// outside the table, change nothing. thread: midi (bar entry) or window.
void ApplyBarLevels(LiveState& live, int bar) noexcept;

// thread: window. The engine handles messages only between OpenEngine and CloseEngine. Write
// the play state before OpenEngine; after CloseEngine returns no callback is running and the
// play state belongs to the window's thread again.
void OpenEngine(LiveState& live);
void CloseEngine(LiveState& live);

// thread: window, engine closed. Sends a note-off on channel 1 for every note the engine
// sounded whose release has not come, so nothing keeps sounding once playing stops.
void ReleaseHangingNotes(LiveState& live, MidiDevices& midi);

// The pedals the engine follows: sustain (64), sostenuto (66) and soft (67). A pedal is down
// from a value above 0 until a value of 0; the bit of controller c, or 0 for other controllers.
std::uint8_t PedalBit(int controller) noexcept;

// thread: window, engine closed. Sends value 0 on its own channel for every pedal the player
// left down, so the synthesiser does not go on sustaining once playing stops.
void ReleaseHeldPedals(LiveState& live, MidiDevices& midi);

// Copies the positions and the sounding notes into live.Shown. thread: midi after every key
// (the engine does it), or window while the engine is closed.
void PublishPositions(LiveState& live) noexcept;

}  // namespace tap
