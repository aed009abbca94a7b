#pragma once
// The MusicXML reader. It does not parse XML: it reads the file as numbered lines and looks
// for fixed, case-sensitive markers in the one-element-per-line layout that score editors
// write, taking some values from a neighbouring line. That line contract is the format the
// program reads; a file in another layout is read by the same rules (often to no notes).
// A plain function of the lines and the options: it sees no window, settings or device.
//
// What the tables cannot hold is left out with one report line per kind, naming the first
// bar concerned, and never written: notes before any usable <divisions>, bars
// of more than 3780 grid ticks (or a time signature without beats or beat type), bars outside
// 0..2000, voices outside 0..89 (a voice code has three characters), pitches without a
// three-character code (octave outside 0..9, alteration outside -2..2, a step that is not a
// letter A-G); bars that would begin after slot 32767 end the piece. Keys above E8 are dropped
// by the pitch ordering like those below A0. A part without a bar numbered "1" or an implicit
// bar before its first note is read once, from its part line, keeping its voices.
//
// Bars follow one another in the order of the file, their numbers labelling them (BarNumbers);
// a bar lasts, for its times, what its contents fill (BarLengths), and a part without a time
// signature takes the score's. A part's <transpose> gives the pitches it sounds, which are the
// ones stored. A tie end continues the tied note of its pitch in its part that ends where it
// starts; tempo marks are held to 10..1000 crotchets a minute. Every number is read whole through
// MusicXmlFields: one that is no number or lies outside its field's range is told once and not
// used ("Bar 1: <octave> "99" lies outside 0 to 9: the value is not used").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/musicxml/MusicXmlImport.h"
#include "score/PieceRead.h"

namespace tap {

// What the reader takes besides the file's lines.
struct MusicXmlOptions {
    // "All voices/all keyboard": every voice to the right hand, whatever the ranges below say.
    bool allVoices = true;
    // The hand ranges ("1-100", "2", "3-5") of the Left hand + Right hand mode.
    std::string rightHandVoices = "1-100";
    std::string leftHandVoices = "0";
    // The file's name without its folder, for the status line.
    std::string fileName;
};

// What the reader met and what became of it, for telling why a file gave nothing to play.
struct MusicXmlCounts {
    int parts = 0;          // "<part id" lines
    int notes = 0;          // notes read, rests included
    int stored = 0;         // pitched notes written into the piece
    int rests = 0;
    int grace = 0;          // grace notes, never struck
    int silent = 0;         // notes written to sound at no volume
    int tieEnds = 0;        // notes that continue a tie, sounding on from its start
    int unfit = 0;          // notes that overrun their bar
    int otherHand = 0;      // notes of voices outside both hands' ranges
    int refused = 0;        // notes beyond what the tables hold (divisions, time, bar, voice, pitch)
    int outOfRange = 0;     // pitched notes below A0 or above E8, which no slot holds
};

// What one read gives: the piece, its times (through the divisions and the tempo marks), report
// and diagnostics, and what only a MusicXML read knows. Any lines make a piece: a file in
// another layout, or no lines at all, is read to no notes and zero counts, so nothing here says
// the file was refused.
struct MusicXmlResult : PieceRead {
    std::string status;  // "MusicXML File: " and the file's name
    MusicXmlCounts counts;
    // The header's texts when the file gives them (the last one read wins); when it does not,
    // whatever the program held before stands.
    std::optional<std::string> title;
    std::optional<std::string> composer;
    std::optional<std::string> pag1;
    // The ranges the voices were given to the hands by. In all-voices mode they are "1-100" and
    // "0", which then become the program's ranges.
    std::string rightHandVoices;
    std::string leftHandVoices;
};

// Reads a MusicXML file given as its lines (without their line ends).
MusicXmlResult ReadMusicXml(const std::vector<std::string>& lines, const MusicXmlOptions& options);
// The same for lines already held as one text (the normaliser's).
MusicXmlResult ReadMusicXmlLines(LineIndex lines, const MusicXmlOptions& options);

// Its two halves, apart so that the note grids can be looked at in between: the preparation,
// the header and note scans of every part into x's grids (with their report lines and
// messages); then the slots of both hands, their pitch order, the bar-start releases, the
// counts, the summary and the status line.
void ScanMusicXml(MusicXmlImport& x, const MusicXmlOptions& options, MusicXmlResult& result);
void BuildMusicXmlScore(const MusicXmlImport& x, const MusicXmlOptions& options, MusicXmlResult& result);

// Messages of the reader.
inline constexpr const char* kDivisionsConflictMessage = "conflicte amb <divisions>";

}  // namespace tap
