#pragma once
// What the program plays by itself while practising: the passage it sounds from a bar and the
// accompaniment of one hand. The window and the command-line tool set both up here, so they
// sound the same. Window thread only.
#include "play/Accompanist.h"
#include "program/Program.h"

namespace tap {

// The passage from bar, both hands, at the program's own touch with the voice levels in force
// (none while the balance is off), with the count-in and the metronome as chosen.
PassageOptions ProgramPassage(const Program& p, int bar);

// The accompanist of hand (0 right, 1 left), set up as playing starts: that hand's passage from
// the bar playing starts at (NextBar), with the levels in force there, following the other
// hand's presses; with the count-in chosen, a bar of clicks from now (the clock the presses are
// stamped with) leads to the player's first chord.
Accompanist AccompanistFor(const Program& p, int hand);

// Part of the checks before playing, just before the engine opens: starts the accompaniment of
// the chosen hand from bar NextBar when the piece has times and two hands are played.
void StartAccompanimentIfChosen(Program& p);

// Part of "Stop playing": ends listening and accompaniment; every note they started is off.
void StopPractice(Program& p);

}  // namespace tap
