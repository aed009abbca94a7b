#pragma once
// The note names of the status lines and the chord roll in the staff's spelling, for a piece
// whose file gives sounding notes only (MIDI): each chord's notes spelled in the key of its bar,
// so the lines, the roll and the staff say D♭ alike in a rag in A♭.
#include "view/MusicView.h"
#include "view/StaffPiece.h"

namespace tap {

void SpellViewNames(MusicView& view, const StaffPiece& piece);

}  // namespace tap
