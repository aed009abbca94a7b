#include "import/musicxml/NoteGrids.h"

#include "score/ScoreModel.h"

namespace tap {
namespace {
const std::string kEmpty;
}

bool NoteGrids::InTable(std::int64_t hand, std::int64_t bar, std::int64_t tick) {
    return (hand == 0 || hand == 1) && bar >= 0 && bar <= kMaxBar && tick >= 0 && tick <= kMaxGridTick;
}

const GridCell* NoteGrids::Find(int hand, int bar, int tick) const {
    if (!InTable(hand, bar, tick)) return nullptr;
    const auto it = cells_.find(Key(hand, bar, tick));
    return it == cells_.end() ? nullptr : &it->second;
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
    return &cells_[Key(static_cast<int>(hand), static_cast<int>(bar), static_cast<int>(tick))];
}

}  // namespace tap
