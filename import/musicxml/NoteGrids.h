#pragma once
// The three note grids of a MusicXML import: per hand, bar and grid tick, the pitch codes that
// start there, their voice codes, and the pitch codes that end there. Only the cells a piece
// uses are held, so memory follows the piece and the slot pass can walk the used cells alone.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tap {

inline constexpr int kMaxGridTick = 3780;  // grid ticks 0..3780 within a bar

struct GridCell {
    std::string notesOn;   // pitch codes starting here, 3 characters each
    std::string notesOff;  // pitch codes ending here
    std::string voices;    // one voice code per pitch code of notesOn, same order
};

class NoteGrids {
public:
    // The used cells of one bar of one hand, by tick.
    using BarCells = std::map<int, GridCell>;

    // Hand 0..1, bar 0..2000, tick 0..3780.
    static bool InTable(std::int64_t hand, std::int64_t bar, std::int64_t tick);

    // Empty text outside what is stored.
    const std::string& GridNotesOn(int hand, int bar, int tick) const;
    const std::string& GridNotesOff(int hand, int bar, int tick) const;
    const std::string& GridVoices(int hand, int bar, int tick) const;

    // The cell to write; nullptr outside the table, so nothing is ever written beyond it.
    GridCell* Cell(std::int64_t hand, std::int64_t bar, std::int64_t tick);

    // The used cells of one bar of one hand, in tick order.
    const BarCells& Bar(int hand, int bar) const;
    const GridCell* Find(int hand, int bar, int tick) const;

private:
    // Each bar's cells apart, found by the bar's number: a cell is looked up among the few of its
    // bar, not in one tree of the whole piece, whose nodes the file's text pushes out of the
    // cache as it is read.
    std::array<std::vector<BarCells>, 2> bars_;
};

}  // namespace tap
