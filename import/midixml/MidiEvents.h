#pragma once
// What the MidiXML reader collects from a file and the slot builder turns into slots: the note
// starts and ends of every voice per absolute tick, and the bar lengths of the time signatures.
// Only occupied ticks are stored, so memory follows the piece, not the 3000000-tick limit.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "score/ScoreMarks.h"
#include "score/VoiceFacts.h"

namespace tap {

inline constexpr std::int64_t kMaxTick = 3000000;
inline constexpr int kBarLengthRows = 100;

struct NoteEntry {
    int note = 0;   // MIDI note number
    int voice = 0;  // 1, 2, ... one per track with notes
    friend bool operator==(const NoteEntry&, const NoteEntry&) = default;
};

// The entries of one tick in reading order.
using TickEntries = std::vector<NoteEntry>;
using TickTable = std::map<std::int64_t, TickEntries>;

struct BarLengthRow {
    std::int64_t startTick = 0;
    double length = 0;  // in ticks; not rounded, so it may not be whole
    double beat = 0;    // ticks a beat of the signature lasts (a metronome's click); 0: a crotchet
};

struct MidiEvents {
    double TicksPerCrotchet = 0;
    std::int64_t HighestTick = 0;
    TickTable TickNotesOn;
    TickTable TickNotesOff;
    std::vector<BarLengthRow> BarLengthTable;  // row r (1..100) is element r - 1
    double LastBarLength = 0;                  // the bar length computed last while reading
    int VoiceCount = 0;                        // tracks with at least one note start
    std::vector<VoiceFacts> Voices;            // per voice: its track's name, instrument, notes
    // Tempo changes by tick, in microseconds per crotchet (the first read at a tick stays).
    // A file timed in SMPTE frames keeps only the one at tick 0: later ones do not change its timing.
    std::map<std::int64_t, double> TempoChanges;
    // Time and key signatures by tick, for the staff view (their bar is set once the bars are
    // known); the first read at a tick stays.
    std::map<std::int64_t, MeterMark> Meters;
    std::map<std::int64_t, KeyMark> Keys;
    std::string NothingToPlay;                 // when no note start can be played: what the file holds
};

}  // namespace tap
