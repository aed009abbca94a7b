/*
 * Rewrites the names of the view's status chords and roll chords from their MIDI notes, each chord
 * spelled by the key of the bar it lies in, so that the names match the staff.
 */
#include "view/ViewSpelling.h"

namespace tap {
namespace {

void SpellChord(Chord& chord, int bar, const StaffPiece& piece) {
    const int index = piece.BarIndex(bar);
    // A bar the piece does not list leaves the chord's old names in place, because the names are
    // cleared only once a key has been found.
    if (index < 0) return;
    const auto spelling = SpellingOfKey(piece.bars[static_cast<std::size_t>(index)].key);
    chord.names.clear();
    for (const int note : chord.notes) chord.names.push_back(PitchName(SpellNoteWith(note, spelling)));
}

}  // namespace

void SpellViewNames(MusicView& view, const StaffPiece& piece) {
    for (HandState& hand : view.hands)
        if (!hand.next.notes.empty()) SpellChord(hand.next, hand.bar, piece);
    for (RollBar& bar : view.roll)
        for (auto& chords : bar.chords)
            for (Chord& chord : chords) SpellChord(chord, bar.bar, piece);
}

}  // namespace tap
