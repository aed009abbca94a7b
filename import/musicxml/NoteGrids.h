#pragma once
// The three note grids of a MusicXML import: per hand, bar and grid tick, the pitch codes that
// start there, their voice codes, and the pitch codes that end there. Only the cells a piece
// uses are held, so memory follows the piece and the slot pass can walk the used cells alone.
#include <cstdint>
#include <map>
#include <string>

namespace tap {

inline constexpr int kMaxGridTick = 3780;  // grid ticks 0..3780 within a bar

struct GridCell {
    std::string notesOn;   // pitch codes starting here, 3 characters each
    std::string notesOff;  // pitch codes ending here
    std::string voices;    // one voice code per pitch code of notesOn, same order
};

class NoteGrids {
public:
    using Cells = std::map<std::uint32_t, GridCell>;

    // Hand 0..1, bar 0..2000, tick 0..3780.
    static bool InTable(std::int64_t hand, std::int64_t bar, std::int64_t tick);
    static std::uint32_t Key(int hand, int bar, int tick) {
        return (static_cast<std::uint32_t>(hand) << 23) | (static_cast<std::uint32_t>(bar) << 12) |
               static_cast<std::uint32_t>(tick);
    }
    static int TickOf(std::uint32_t key) { return static_cast<int>(key & 0xFFFu); }

    // Empty text outside what is stored.
    const std::string& GridNotesOn(int hand, int bar, int tick) const;
    const std::string& GridNotesOff(int hand, int bar, int tick) const;
    const std::string& GridVoices(int hand, int bar, int tick) const;

    // The cell to write; nullptr outside the table, so nothing is ever written beyond it.
    GridCell* Cell(std::int64_t hand, std::int64_t bar, std::int64_t tick);

    // The used cells of one bar of one hand, in tick order.
    Cells::const_iterator BarBegin(int hand, int bar) const { return cells_.lower_bound(Key(hand, bar, 0)); }
    Cells::const_iterator BarEnd(int hand, int bar) const { return cells_.lower_bound(Key(hand, bar + 1, 0)); }
    const GridCell* Find(int hand, int bar, int tick) const;

    std::size_t UsedCells() const { return cells_.size(); }
    void Clear() { cells_.clear(); }

private:
    Cells cells_;
};

}  // namespace tap
