#pragma once
// What one MidiXML import takes and what it gives back. The import reads nothing else: the
// commands build the options from the player's settings and put the result in place (score,
// report box, messages from the diagnostics, status line), so the reader never sees the window
// or the program.
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "score/PieceRead.h"
#include "score/ScoreModel.h"

namespace tap {

struct MidiXmlOptions {
    // The hand assignment. In the all-voices mode every voice goes to the right hand, whatever
    // the range texts say; otherwise each hand takes the voices of its range text ("1-2", "3",
    // "0" for none). In a joined bar the right hand plays every voice and the left hand none.
    bool AllVoices = true;
    std::string RightHandVoices = "1-100";
    std::string LeftHandVoices = "0";
    std::bitset<kMaxBar + 1> JoinedBars;

    std::int64_t NoteDivisor = 64;      // minimum note value, as a divisor of a crotchet
    std::string TimeUnitsPerBar = "4";  // crotchets per bar while the file gives no time signature
    bool PlayAllNotes = false;          // every note of a chord on a key press of its own

    std::string FitxerMidi;  // the file's name, as the status line shows it
};

// The piece, its times (through the file's tempo changes), report and diagnostics, and what
// only a MidiXML read knows.
struct MidiXmlResult : PieceRead {
    // A piece was read: the file has a MidiFile header with ticks per crotchet and ends within
    // the tick limit. Otherwise score holds an empty piece (every count 0).
    bool read = false;
    // Some note start can be played. A piece read without one (no note, only silent or
    // unplayable notes) has a diagnostic saying what the file holds, and opens as no piece.
    bool playable = true;
    std::string status;  // the status line once read: "Midi File: " and the name

    // The last track name met, also when the import ended early after it; none without one.
    std::optional<std::string> Title;
    // The ranges the slots were built with: in the all-voices mode "1-100" and "0", which the
    // player's settings then keep.
    std::string RightHandVoices;
    std::string LeftHandVoices;
};

}  // namespace tap
