#pragma once
// The piece as the staff view writes it, worked out once when the piece opens: every note head
// with its written pitch, staff, accidental and length; the chords of both hands placed in
// columns by their time, so spacing shows the rhythm; the bars with their widths, keys and
// time signatures. Widths are in staff spaces (the distance between two staff lines): the page
// (StaffPage.h) scales them to the window. Nothing here depends on the hands' positions.
#include <array>
#include <cstdint>
#include <vector>

#include "score/ScoreMarks.h"
#include "score/ScoreModel.h"
#include "score/SlotTimes.h"
#include "view/StaffSpelling.h"

namespace tap {

enum class StaffKind : std::uint8_t { Treble, Bass };

inline constexpr int kNoAccidental = 9;     // StaffHead::accidental when no sign is drawn
inline constexpr int kNeverReleased = 1 << 30;  // StaffHead::releaseSlot of a note nothing silences

// Where each hand's notes go: the right hand on the treble staff down to A3 (two ledger lines
// below it), the left hand on the bass staff up to E4 (two ledger lines above it); a note beyond
// goes to the other staff, so no note hangs under a ladder of ledger lines.
inline constexpr int kLowestTrebleStepOfRightHand = -2;  // A3
inline constexpr int kHighestBassStepOfLeftHand = 2;     // E4
StaffKind StaffOfNote(int hand, int step);

struct StaffHead {
    int note = 60;  // the MIDI note it sounds
    WrittenPitch pitch;
    int step = 0;   // staff step from middle C
    int hand = kRightHand;
    int slot = 0;
    int releaseSlot = kNeverReleased;  // the slot whose release silences the note
    int bar = 0;
    double ms = 0;     // when it is struck and when it ends, at the file's tempo
    double endMs = 0;
    StaffKind staff = StaffKind::Treble;
    int accidental = kNoAccidental;  // the sign drawn before it: -2..2, 0 a natural
    bool hollow = false;   // lasts a half note or more
    bool shifted = false;  // a second above another head of its chord: drawn beside it
};

struct StaffColumn {
    double ms = 0;
    double offset = 0;  // staff spaces from the bar line
};

struct StaffChord {
    int hand = kRightHand;
    int slot = 0;
    int barIndex = 0;
    int column = 0;     // index into StaffPiece::columns
    int firstHead = 0;  // its heads, lowest first
    int headCount = 0;
};

struct StaffBar {
    int bar = 0;
    double ms = 0;     // its bar line and the next one
    double endMs = 0;
    double crotchetMs = kDefaultMsPerCrotchet;
    double width = 0;  // staff spaces from its bar line to the next
    Key key;
    bool keyChange = false;  // its key differs from the bar before's
    int fromFifths = 0;      // the key signature before it
    int beats = 0;           // the time signature in force, 0 when the piece gives none
    int beatType = 0;
    bool meterChange = false;  // a time signature is written at its start
    int firstColumn = 0, columnCount = 0;
    int firstChord = 0, chordCount = 0;  // chords of both hands, in column order
    int firstCarried = 0, carriedCount = 0;  // heads struck before it that still sound at its line
};

// The signs of the key before a change that the new key no longer has, each cancelled by a
// natural before the new signature: from the old signature's sign first (in the order signs are
// written) count of them. A change to the other side (sharps to flats) or to none cancels them all.
struct CancelledSigns {
    int first = 0;
    int count = 0;
};
CancelledSigns CancelledBy(int fromFifths, int toFifths);

struct StaffPiece {
    std::vector<StaffBar> bars;  // consecutive bar numbers
    std::vector<StaffColumn> columns;
    std::vector<StaffChord> chords;
    std::vector<StaffHead> heads;
    std::vector<int> carried;  // head indices, by bar (StaffBar::firstCarried)
    std::array<std::vector<int>, 2> chordOfSlot;  // per hand, by slot: chord index, -1 for none
    bool estimatedKey = false;  // the key was worked out from the notes, not read from the file

    bool Empty() const { return bars.empty(); }
    // Index into bars of a bar number, clamped to the bars there are; -1 when there are none.
    int BarIndex(int bar) const;
    // The chord a hand's slot sounds; null when the slot has no notes or is outside the piece.
    const StaffChord* ChordOf(int hand, int slot) const;
};

// marks may be empty; writtenSpelling says the slots' pitch codes are spelled as written (a
// MusicXML file), else the notes are spelled in the key (the file's, or one estimated).
StaffPiece BuildStaffPiece(const ScoreModel& score, const SlotTimes& times, const ScoreMarks& marks,
                           bool writtenSpelling);

}  // namespace tap
