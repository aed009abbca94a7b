#pragma once
// The working values of one MusicXML import. Nothing here outlives the import: the reader
// builds a fresh one every time it reads the file, so the grids start empty.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/musicxml/MusicXmlFields.h"
#include "import/musicxml/NoteGrids.h"
#include "score/LineIndex.h"
#include "score/LineTags.h"
#include "score/NumberText.h"
#include "score/ScoreModel.h"

namespace tap {

// The field's value on line; 0 when the line lacks it or its value is refused, which the reader
// tells (a length, a count or a signature of 0 is none).
inline double NumberAfter(std::string_view line, const NumberField& field) { return FieldNumber(line, field).value_or(0); }

// A start tag "<name" in text, with attributes or without: "<note>" is a note as much as
// "<note default-x=...>", while "<notehead>" or "<measure-style>" are other elements.
inline bool HasElementStart(std::string_view text, std::string_view open) {
    for (auto at = text.find(open); at != std::string_view::npos; at = text.find(open, at + 1)) {
        const std::size_t after = at + open.size();
        if (after < text.size() && (text[after] == ' ' || text[after] == '>' || text[after] == '\t')) return true;
    }
    return false;
}

// marker in text where it is not the start of a longer element name joined by "-".
inline bool HasTag(std::string_view text, std::string_view marker) {
    for (auto at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) {
        const std::size_t after = at + marker.size();
        if (after >= text.size() || text[after] != '-') return true;
    }
    return false;
}

// The closing tag of a bar. Elements named after the bar ("</measure-numbering>",
// "</measure-style>") close inside it and must not end it.
inline bool EndsBar(std::string_view text) { return HasTag(text, "</measure"); }

// A time signature; the tuplet mark "<time-modification>" of a note without attributes, which
// the bar sees as one of its own lines, is none.
inline bool StartsTimeSignature(std::string_view text) { return HasTag(text, "<time"); }

// A 16-bit value read from a double, as the file's small integers are held.
inline int Int16Of(double value) { return static_cast<int>(ClampToRange(value, -32768, 32767)); }

struct MusicXmlImport {
    explicit MusicXmlImport(const std::vector<std::string>& fileLines) : lines(fileLines) {}
    explicit MusicXmlImport(LineIndex fileLines) : lines(std::move(fileLines)) {}

    // The file's lines, numbered from 1; lines outside 1..LineCount() read as empty.
    LineIndex lines;
    // Line n's tag bits are element n - 1, as the normaliser noted them or the first pass found
    // them (two bytes a line beside the text).
    std::vector<TagBits> lineTags;
    int LineCount() const { return static_cast<int>(lines.size()); }
    std::string_view Line(std::int64_t n) const {
        if (n < 1 || n > LineCount()) return {};
        return lines[static_cast<std::size_t>(n - 1)];
    }
    bool LineHas(std::int64_t n, std::string_view marker) const {
        return Line(n).find(marker) != std::string_view::npos;
    }
    // The tag bits of line n, as the first pass over the lines took them for the later ones.
    TagBits Tags(std::int64_t n) const {
        if (n >= 1 && n <= static_cast<std::int64_t>(lineTags.size())) return lineTags[static_cast<std::size_t>(n - 1)];
        return TagsIn(Line(n));
    }
    bool LineStartsNote(std::int64_t n) const { return HasElementStart(Line(n), "<note"); }
    bool LineStartsBar(std::int64_t n) const { return HasElementStart(Line(n), "<measure"); }

    int MaxDivisions = 0;        // largest <divisions> of the file, a 16-bit value
    double Divisions = 0;        // divisions of the part being read
    double DivisionFactor = 0;   // MaxDivisions / Divisions; 0 while no usable divisions is known
    double BarLength = 0;        // grid ticks of the current bar
    bool BarLengthUsable = false;  // a time signature giving 1..3780 grid ticks is in force
    bool TimeSignatureSeen = false;
    double MaxBarLength = 0;
    std::int64_t CurrentBar = 0;
    double BarPosition = 0;
    double PendingDuration = 0;
    std::int64_t CurrentVoice = 0;
    int VoiceOffset = -1;
    int ImportHand = 0;
    std::int64_t StartLine = 1;
    int VoiceCount = 0;
    // The sounding pitch of the part being read: semitones from its written pitch (<transpose>).
    int Transposition = 0;

    NoteGrids grids;

    // For the times of the slots: the furthest point the parts reach in each bar, the
    // signature's length of each bar as the first part with one read it, the grid length of
    // each bar that follows from both (filled in when the scan ends), and the tempo marks
    // (crotchets a minute) by bar and grid position.
    std::map<std::int64_t, double> BarFills;
    std::map<std::int64_t, double> BarSignatureLengths;
    std::map<std::int64_t, double> BarGridLengths;
    std::map<std::pair<std::int64_t, double>, double> TempoMarks;

};

}  // namespace tap
