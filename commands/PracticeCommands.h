#pragma once
// Practising a passage: loop bars, "Listen from here" and the accompaniment ("The program plays
// the left hand" / "... the right hand"). Window thread only.
#include <string_view>
#include <vector>

#include "play/TimedNotes.h"
#include "program/Program.h"

namespace tap {

// The loop control: "A-B" loops bars A to B (1 <= A <= B <= the last bar), an empty text turns
// the loop off and keeps the position. A text that is not such a range is refused with a
// message and leaves the loop as it was. True when the loop was set or turned off.
bool SetLoopBars(Program& p, std::string_view text);

// The passage "Listen from here" plays: both hands from bar, at the piece's tempo times
// tempoPercent (25..200), the voice levels as playing applies them.
std::vector<TimedNote> ListeningPassage(const Program& p, int bar, double tempoPercent);

// "Listen from here": stops playing, then plays the piece from the bar last entered (or jumped
// to) through the chosen output on a timer thread; the music view follows, and any key of the
// chosen input, or "Stop playing", ends it where it was (the hands stay there). While a loop is
// set it plays within the loop and FollowListening begins it again at the loop's end. False,
// with a message, when it cannot start.
bool ListenFromHere(Program& p, double tempoPercent);
// On the read-out timer: a listening that has ended by itself or by a key is stopped as by
// "Stop playing", so the buttons and devices come back.
void FollowListening(Program& p);

// "The program plays the left hand" (hand 1) / "... the right hand" (hand 0); -1: the player
// plays both. Takes effect when playing starts or jumps: with two hands, every key then plays
// the other hand and the chosen hand follows the player's tempo.
void ChooseAccompaniedHand(Program& p, int hand);

// The Practice menu's verbs. "Loop bars ..": asks for the range (SetLoopBars; empty: no loop),
// the item ticked while a loop is set. "Listen from here": at the listening tempo. "Listening
// tempo ..": asks for it, 25 to 200 %. The two hand items tick the hand the program plays
// (clicking the ticked one again lets the player play both).
void AskLoopBars(Program& p);
void ListenAtListeningTempo(Program& p);
void AskListeningTempo(Program& p);
void ToggleProgramPlaysLeftHand(Program& p);
void ToggleProgramPlaysRightHand(Program& p);
// "Count-in" and "Metronome": each switches its click on or off, the item ticked while on.
void ToggleCountIn(Program& p);
void ToggleMetronome(Program& p);
// Ticks the two click items as the settings say (after the remembered settings are restored).
void ShowClickChoices(Program& p);

// The menu items' handlers, wired to the verbs above.
void LoopBarsItem_Click(Program& p);
void ListenItem_Click(Program& p);
void ListenTempoItem_Click(Program& p);
void AccompanyLeftItem_Click(Program& p);
void AccompanyRightItem_Click(Program& p);
void CountInItem_Click(Program& p);
void MetronomeItem_Click(Program& p);
void WirePracticeMenu(Program& p);

}  // namespace tap
