#pragma once
// What the program plays by itself while practising: the passage it sounds from a bar and the
// accompaniment of one hand. The window and the command-line tool set both up here, so they
// sound the same. Window thread only.
#include <optional>

#include "play/Accompanist.h"
#include "program/Program.h"

namespace tap {

// The passage from bar, both hands, at the program's own touch with the voice levels in force
// (none while the balance is off), with the count-in and the metronome as chosen.
PassageOptions ProgramPassage(const Program& p, int bar);

// The accompanist of hand (0 right, 1 left), set up as playing starts: that hand's passage from
// the bar playing starts at (NextBar), with the levels in force there, following the other
// hand's presses, and the whole hand for where a loop's wrap takes the player, within the loop
// set now; with the count-in chosen, a bar of clicks from now (the clock the presses are
// stamped with) leads to the player's first chord. goingOnAt: the tempo heard before a jump
// while playing (real ms per ms of the piece), which the hand keeps, without a count-in.
Accompanist AccompanistFor(const Program& p, int hand, std::optional<double> goingOnAt = std::nullopt);

// Part of the checks before playing, just before the engine opens: starts the accompaniment of
// the chosen hand from bar NextBar when the piece has times and two hands are played.
void StartAccompanimentIfChosen(Program& p, std::optional<double> goingOnAt = std::nullopt);

// Part of "Stop playing": ends listening and accompaniment; every note they started is off.
void StopPractice(Program& p);

}  // namespace tap
