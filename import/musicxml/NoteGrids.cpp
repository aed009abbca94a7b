/*
 * Stores the note grids sparsely and answers lookups on them. Bar, Find and the three
 * GridNotes/GridVoices readers go through InTable, then the hand's bar vector, then the bar's tick
 * map, and return shared empties for anything never written. Cell is the only writer; it grows the
 * vector and the map on demand.
 */
#include "import/musicxml/NoteGrids.h"

#include "score/ScoreModel.h"

namespace tap {
namespace {
// Returned by reference for absent cells, so readers never get a reference to a temporary.
const std::string kEmpty;
const NoteGrids::BarCells kNoCells;
}

bool NoteGrids::InTable(std::int64_t hand, std::int64_t bar, std::int64_t tick) {
    return (hand == 0 || hand == 1) && bar >= 0 && bar <= kMaxBar && tick >= 0 && tick <= kMaxGridTick;
}

const NoteGrids::BarCells& NoteGrids::Bar(int hand, int bar) const {
    // Tick 0 is always in range, so this checks only the hand and the bar.
    if (!InTable(hand, bar, 0)) return kNoCells;
    const std::vector<BarCells>& bars = bars_[static_cast<std::size_t>(hand)];
    return static_cast<std::size_t>(bar) < bars.size() ? bars[static_cast<std::size_t>(bar)] : kNoCells;
}

const GridCell* NoteGrids::Find(int hand, int bar, int tick) const {
    if (!InTable(hand, bar, tick)) return nullptr;
    const BarCells& cells = Bar(hand, bar);
    const auto it = cells.find(tick);
    return it == cells.end() ? nullptr : &it->second;
}

const std::string& NoteGrids::GridNotesOn(int hand, int bar, int tick) const {
    const GridCell* cell = Find(hand, bar, tick);
    return cell ? cell->notesOn : kEmpty;
}

const std::string& NoteGrids::GridNotesOff(int hand, int bar, int tick) const {
    const GridCell* cell = Find(hand, bar, tick);
    return cell ? cell->notesOff : kEmpty;
}

const std::string& NoteGrids::GridVoices(int hand, int bar, int tick) const {
    const GridCell* cell = Find(hand, bar, tick);
    return cell ? cell->voices : kEmpty;
}

GridCell* NoteGrids::Cell(std::int64_t hand, std::int64_t bar, std::int64_t tick) {
    if (!InTable(hand, bar, tick)) return nullptr;
    std::vector<BarCells>& bars = bars_[static_cast<std::size_t>(hand)];
    // Bars between the old size and this one become empty maps.
    if (static_cast<std::size_t>(bar) >= bars.size()) bars.resize(static_cast<std::size_t>(bar) + 1);
    // The map's operator[] creates an empty cell when the tick is new, so asking for a cell adds
    // it to the bar's used cells even if nothing is then written.
    return &bars[static_cast<std::size_t>(bar)][static_cast<int>(tick)];
}

}  // namespace tap
