#pragma once
// The play engine: every key the player strikes sounds the next slot of that hand, every
// release silences the slot its matching press sounded. Runs on the MIDI driver's thread.
#include <cstdint>

#include "app/state/Program.h"

namespace tap {

// thread: midi. Once per incoming short message, in arrival order. Allocates nothing, takes no
// lock, never waits for the window: read-outs go to p.play.Readouts, notes to p.midi.
// Does nothing while the engine is closed.
void InputCallback(Program& p, std::uint32_t message) noexcept;

// The device layer's handler shape for InputCallback; context is the Program.
void EngineInput(void* context, std::uint32_t message) noexcept;  // thread: midi

// Loads the decoded balance items of one bar into VoiceLevel; bars without items, and bars
// outside the table, change nothing. thread: midi (bar entry) or window.
void ApplyBarLevels(Program& p, int bar) noexcept;

// thread: window. Applies the queued read-outs to the form: Text1, Text3, Text4 replaced,
// the note listing inserted into Text2 at its caret.
void DrainReadouts(Program& p);

// thread: window. The engine handles messages only between OpenEngine and CloseEngine. Write
// the play state before OpenEngine; after CloseEngine returns no callback is running and the
// play state belongs to the window's thread again.
void OpenEngine(Program& p);
void CloseEngine(Program& p);

// thread: window, engine closed. Sends a note-off on channel 1 for every note the engine
// sounded whose release has not come, so nothing keeps sounding once playing stops.
void ReleaseHangingNotes(Program& p);

}  // namespace tap
