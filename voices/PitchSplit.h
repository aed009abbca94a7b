#pragma once
// "Split by pitch": for pieces whose hands share a voice (a one-track MIDI file, a one-staff
// part), each chord's notes below the split note go to the left hand and the rest to the right,
// each hand then tapping its own chords in the score's order.
#include "score/ScoreModel.h"
#include "score/SlotTimes.h"

namespace tap {

// Rebuilds score and times from a piece read with every voice in the right hand (the left
// hand empty). A chord with notes on both sides becomes a slot of each hand; a chord whose notes
// all lie on one side is a slot of that hand alone; a silent slot stays with the right hand. A
// note's release goes to the hand that sounds it, on the last slot of that hand that began by
// the release's slot, as a reader filtering the notes by pitch would place it. Each bar starts
// every hand at the first of its slots from that bar on. Times are kept when they covered the
// piece, each hand's release at the latest end it silences or else at its next press.
void SplitHandsByPitch(ScoreModel& score, SlotTimes& times, double splitNote);

}  // namespace tap
