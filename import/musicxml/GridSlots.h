#pragma once
// Turns the note grids of one hand into that hand's slots: one press per tick at which
// something other than rests starts, one release per tick at which something other than
// rests ends, and the bar table; then puts every slot in pitch order and releases at each bar
// start whatever is still held, so that no note can hang.
#include <cstdint>
#include <vector>

#include "import/musicxml/NoteGrids.h"
#include "score/ScoreModel.h"

namespace tap {

// Where in the grids each press and each release slot of a hand happens (element 0 is slot 0).
struct GridPlace {
    int bar = 0;
    int tick = 0;
};
struct SlotPlaces {
    std::vector<GridPlace> on{GridPlace{}};
    std::vector<GridPlace> off{GridPlace{}};
};

// The slot pass of one hand over bars 0..lastBar and grid ticks 0..maxBarLength, visiting only
// the used cells (the ticks between them are counted, not walked). Sets SlotCount(hand).
// Returns the last bar whose first slots could be written: a bar that would begin after slot
// 32767 ends the pass, since the bar table cannot hold it. places, when given, receives where
// each slot happens.
int BuildGridSlots(ScoreModel& score, const NoteGrids& grids, int hand, int lastBar, double maxBarLength,
                   SlotPlaces* places = nullptr);

// The catch-up for presses running ahead of releases: gathers the pitches of presses off..on
// not yet released into release on, and moves the release count on by one.
void GatherPendingReleases(ScoreModel& score, int hand, int on, int& off);

// Each note once, lowest first, A0 (21) to E8 (112); rests, lower and higher codes drop out;
// of two codes for one key the later stays, with its voice code.
void SortSlotPitches(ScoreModel& score, int hand, int slot);

// At every bar start, adds to the release of the bar's first slot every pitch sounded in an
// earlier bar and not released since.
void FlushHeldNotes(ScoreModel& score, int hand, int count);

// The pieces of a cell, 3 characters each, that are not the rest code "Gn0".
int NonRestCount(const std::string& codes);

}  // namespace tap
