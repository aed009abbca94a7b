#pragma once
// The MusicXML reader. It does not parse XML: it reads the file as numbered lines and looks
// for fixed, case-sensitive markers in the one-element-per-line layout that score editors
// write, taking some values from a neighbouring line. That line contract is the format the
// program reads; a file in another layout is read by the same rules (often to no notes).
// Window thread only; the engine must be closed while the score is rebuilt.
//
// What the tables cannot hold is left out with one line in Text2 per kind, naming the first
// bar concerned, and never written: notes before any usable <divisions> or time signature, bars
// of more than 3780 grid ticks (or a time signature without beats or beat type), bars outside
// 0..2000, voices outside 0..89 (a voice code has three characters), pitches without a
// three-character code (octave outside 0..9, alteration outside -2..2, a step that is not a
// letter A-G); bars that would begin after slot 32767 end the piece. Keys above E8 are dropped
// by the pitch ordering like those below A0. A part without a bar numbered "1" or an implicit
// bar before its first note is read once, from its part line, keeping its voices.
#include "program/Program.h"
#include "import/musicxml/MusicXmlImport.h"

namespace tap {

// Reads p.files.Fitxer again from disk and rebuilds the score from it; reports to Text2 and
// Label4. The caller empties the score tables and p.FileLines first and stops playing after.
void ReadMusicXml(Program& p);

// All of ReadMusicXml after the file's lines are in p.FileLines.
void ReadMusicXmlLines(Program& p);

// Its two halves, apart so that the note grids can be looked at in between: the preparation,
// the header and note scans of every part into x's grids (with its report lines); then the
// slots of both hands, their pitch order, the bar-start releases, the counts and the summary.
void ScanMusicXml(Program& p, MusicXmlImport& x);
void BuildMusicXmlScore(Program& p, MusicXmlImport& x);

// The largest "<divisions>" value of the file (0 when there is none), kept as a 16-bit value;
// leaves the last one read in x.Divisions.
int FindMaxDivisions(MusicXmlImport& x);

// Report lines of the reader.
inline constexpr const char* kDivisionsConflictMessage = "conflicte amb <divisions>";

}  // namespace tap
