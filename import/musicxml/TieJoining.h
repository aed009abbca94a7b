#pragma once
// Tied notes become one sounding note: the reader stores the first note of a chain with the
// duration of the whole chain and skips the notes that continue it. These searches find the
// continuing notes by walking the file's lines forward from the note that starts the tie.
#include <cstdint>
#include <string_view>

#include "import/musicxml/MusicXmlImport.h"

namespace tap {

// The total duration, in grid ticks, of the notes joined to the note whose "</note>" line is
// fromLine; 0 when none is found. May record bar crossings in x.TieBar.
double FollowTie(MusicXmlImport& x, std::int64_t fromLine, std::string_view letter, int alteration,
                 int octave, int voice, int bar, bool tieStart);

// Moves line to the "<note " line of the first note of voice in the bar after the one holding
// line (0 when there is none) and bar on by one; x.TieBar(voice) keeps the bar it had.
void SeekVoiceInNextBar(MusicXmlImport& x, std::int64_t& line, int voice, int& bar);

}  // namespace tap
