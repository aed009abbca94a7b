#pragma once
// A passage of the piece as notes at their times: what "Listen from here" plays and what the
// accompaniment plays for the hand the player leaves to the program. Built on the window's
// thread before any timer thread starts, so the thread only walks a finished list.
#include <cstdint>
#include <vector>

#include "play/BalanceLevels.h"
#include "score/ScoreModel.h"
#include "score/SlotTimes.h"

namespace tap {

struct TimedNote {
    std::int64_t ns = 0;        // from the passage's start, at the tempo asked for
    double pieceMs = 0;         // the slot's time in the piece, at the piece's own tempo
    std::uint32_t message = 0;  // a note-on or note-off on channel 1; 0 moves the positions only
    std::int8_t hand = 0;
    bool press = false;         // sounds slot `slot` of `hand`; otherwise releases it
    std::int32_t slot = 0;
    std::int32_t bar = -1;      // bar the right hand enters with this press, -1 none
};

// A message as a walk over a passage sent it, with its time from the passage's start.
struct SentNote {
    std::int64_t ns;
    std::uint32_t message;
};

struct PassageOptions {
    int fromBar = 1;
    double tempoPercent = 100;  // 25..200: the piece's own tempo times this
    int velocity = 80;          // the touch every note is given, before the voice levels
    std::array<bool, 2> hands{true, true};
    // The voice levels by bar; nullptr plays every voice at the touch.
    const BalanceLevels* levels = nullptr;
    // A click on every beat (the piece's, from its time signatures), a percussion sound on
    // channel 10, the bar's first beat accented.
    bool metronome = false;
    // One bar of clicks, the beats of fromBar, before the passage begins.
    bool countIn = false;
};

// The metronome's sounds: General MIDI percussion, sent on channel 10.
inline constexpr int kClickAccentNote = 76;  // high wood block, a bar's first beat
inline constexpr int kClickNote = 77;        // low wood block
inline constexpr double kClickMs = 50;       // how long a click is held

// A click's message: channel 10 (status low nibble 9), which the passage walk sends as it comes.
constexpr bool IsClick(std::uint32_t message) { return (message & 0x0F) == 9; }

inline constexpr double kMinTempoPercent = 25;
inline constexpr double kMaxTempoPercent = 200;

// The longest passage: what the longest WAV rendering holds before its sound's 3 s tail, so
// that a passage lasts no longer heard than rendered, whatever times its piece gives.
inline constexpr std::int64_t kMaxPassageMs = 20ll * 60 * 1000 - 3000;

// The slots of the chosen hands from the first slot of fromBar to the end of the piece, each
// press and release at its time in the piece scaled by 100 / tempoPercent, time 0 being the
// start of fromBar (the earliest press of the passage when the times keep no bars, or when a
// press comes before it), or of the count-in bar before it. Clicks, when asked for, from the
// start of fromBar to the last release. Sorted by time, releases before presses at the same time.
// Presses beyond kMaxPassageMs are left out, and what still sounds then is released there.
std::vector<TimedNote> BuildPassage(const ScoreModel& score, const SlotTimes& times, const PassageOptions& options);

}  // namespace tap
