#pragma once
// What the music view draws, worked out from the score and the hands' positions without any
// toolkit: the keys shown, each hand's next chord, the chords of the coming bars with their bar
// lines, where each hand is and whether it has reached the end. The window paints it; the
// command-line tool paints it into a picture; tests read it directly.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "play/PositionSnapshot.h"
#include "score/ScoreModel.h"

namespace tap {

inline constexpr int kLowestPianoKey = 21;   // A0
inline constexpr int kHighestPianoKey = 108; // C8

// Colours as 0xRRGGBB; blue and orange stay apart for every common kind of colour blindness,
// and each hand also carries its letter (R, L) on the keys and in the roll.
inline constexpr std::uint32_t kRightHandColour = 0x1f6fd6;
inline constexpr std::uint32_t kLeftHandColour = 0xe8871e;
inline constexpr std::uint32_t kSoundingColour = 0x2e9e4f;  // the band of a key that sounds now
// The hand the program plays (accompaniment): its own colour, and its cursor carries a label.
inline constexpr std::uint32_t kProgramColour = 0x8e3fa8;
inline constexpr std::uint32_t kSplitColour = 0xc0182a;
inline constexpr std::uint32_t kWhiteKeyColour = 0xfbfbf7;
inline constexpr std::uint32_t kBlackKeyColour = 0x1c1c1c;

// The notes of a slot's text (pitch codes, then as many voice codes), lowest first, each once;
// codes beyond MIDI note 127 are left out.
std::vector<int> SlotNotes(std::string_view slotText);

// "Cn4" -> "C4", "F#3" -> "F#3", "Bb2" -> "Bb2", "Fx4" -> "F##4", "EB3" -> "Ebb3".
std::string NoteName(std::string_view code);

// The keys the piece uses, widened by a margin to whole octaves' white keys, within the 88.
struct KeyRange {
    int low = 48;
    int high = 84;
};
KeyRange KeyRangeOf(const ScoreModel& score);

struct ViewSettings {
    bool twoHands = false;
    double splitNote = 64;
    bool computerKeyboard = false;  // the input is the PC keyboard: show its rows
    int rollColumns = 24;           // at most this many chord columns in the roll (two bars always)
    int loopFirst = 0;              // the bars played over and over; loopLast 0 when none
    int loopLast = 0;
    int programHand = -1;           // the hand the program plays (accompaniment), -1 none
};

struct Chord {
    int slot = 0;
    std::vector<int> notes;          // lowest first
    std::vector<std::string> names;  // readable, as spelled in the piece, lowest first
};

struct HandState {
    int nextSlot = 1;       // the slot the hand's next key sounds
    int bar = 0;            // bar of that slot
    int chordInBar = 0;     // 1-based place of that slot in its bar
    int chordsInBar = 0;
    bool ended = false;     // the hand has sounded its last slot
    bool noNotes = false;   // the piece has nothing for this hand
    Chord next;             // empty when ended
};

struct RollBar {
    int bar = 0;
    int firstColumn = 0;
    int columns = 1;                       // the larger hand's chord count, at least one
    std::array<std::vector<Chord>, 2> chords;  // per hand, in order
};

struct MusicView {
    KeyRange keys;
    std::array<HandState, 2> hands;
    Positions positions;
    int splitNote = -1;                     // highest left-hand key in two-hands mode, else -1
    bool computerKeyboard = false;
    std::vector<RollBar> roll;
    int rollColumns = 0;
    std::array<int, 2> cursorColumn{-1, -1};  // roll column of each hand's next chord, -1 off the roll
    int lastBar = 0;
    int loopFirst = 0;  // the looped bars, loopLast 0 when none
    int loopLast = 0;
    int programHand = -1;  // the hand the program plays, -1 when the player plays both

    bool InLoop(int bar) const { return loopLast > 0 && bar >= loopFirst && bar <= loopLast; }
    bool Sounding(int note) const { return positions.Held(note); }
    // 0 right, 1 left, 2 both, -1 neither: whose next chord holds the note.
    int NextHandOf(int note) const;
    // The colour a hand is shown in: the program's own colour for the hand it plays.
    std::uint32_t ColourOfHand(int hand) const;
    // What a key is filled with: one colour per hand whose next chord holds the note, right
    // first; none when no next chord holds it.
    std::vector<std::uint32_t> KeyColours(int note) const;
    // The note's name without its octave as the next chord holding it spells it ("Db", "F#"),
    // the right hand's first; empty when no next chord holds it.
    std::string NextNameOf(int note) const;
};

MusicView BuildMusicView(const ScoreModel& score, const KeyRange& keys, const Positions& at,
                         const ViewSettings& settings);

// The bar the player is at: the bar of the next chord the player strikes, the earliest of the
// hands the player plays (the program's hand left out); once every such hand has ended, the last
// bar it reached; -1 without a piece.
int PlayersBar(const MusicView& view);

// The lines of text under the keyboard: where each hand is, the end of the piece and what to do
// then, the computer keyboard's rows.
std::vector<std::string> StatusLines(const MusicView& view);

// Keyboard geometry in a strip of the given width starting at x = 0: white keys share it
// evenly, black keys sit over the gaps. The range's ends are white keys.
bool IsBlackKey(int note);
struct KeySpan {
    double left = 0;
    double right = 0;
    bool black = false;
};
KeySpan KeySpanOf(const KeyRange& keys, int note, double width);

}  // namespace tap
