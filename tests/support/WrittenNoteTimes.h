#pragma once
// When a file says each of its notes starts, read straight from the file and apart from the
// program's readers, so what "Listen from here" plays can be held against it. A standard MIDI
// file: every note start of every track, its tick through the tempo map. A MusicXML text: the
// durations, divisions, <backup>/<forward>, <sound tempo> and <transpose> of every part, bars
// as long as their contents reach, rests included (the signature's length for an empty bar),
// the notes written to sound at no volume and the cue notes.
#include <string>
#include <vector>

namespace tap::test {

struct WrittenNote {
    double ms = 0;
    int pitch = 0;          // sounding pitch
    double windowMs = 0;    // a tap may gather this note into a chord begun up to this much earlier
    bool struck = true;     // false: a tie end, held on from the note before
    bool silent = false;    // written to sound at no volume (dynamics="0"): never struck
    bool cue = false;       // a cue note: a score shows it small and a player need not sound it
};

struct WrittenPiece {
    bool ok = false;
    std::string why;  // when not ok
    std::vector<WrittenNote> notes;
    int graceNotes = 0;   // written without a time of their own; not among notes
    int outOfRange = 0;   // pitches no slot can hold (below 12 or above 127); not among notes
};

// The chord window of the MIDI reading: ticks per crotchet / minimumNoteValue, as a tap gathers.
WrittenPiece ReadWrittenMidi(const std::string& bytes, int minimumNoteValue = 64);
WrittenPiece ReadWrittenMusicXml(const std::string& xml);

}  // namespace tap::test
