/*
 * Finds how long a tie chain goes on by reading the normalised lines one note at a time. FollowTie
 * ends each pass at a "</note>" line, gathering that note's fields into a ScannedNote with
 * ReadNoteFields, and then decides whether the note continues, skips or ends the chain. When a bar
 * line is crossed, or a "<backup>" in the starting bar leaves the tie open, SeekVoiceInNextBar
 * moves the search to the voice's first note in the next bar. Before each move it records the bar
 * left behind in x.TieBar.
 */
#include "import/musicxml/TieJoining.h"

#include <string>

namespace tap {
namespace {

// The note most recently passed by a tie search.
struct ScannedNote {
    std::string letter;
    int alteration = 0;
    int octave = 0;
    double duration = 0;
    double voice = 0;
    bool tieStop = false;
    bool tieStart = false;
    bool chord = false;
};

// Only the fields present on this line are overwritten, so a note spread over several lines builds
// up in s; FollowTie resets s at each "<note" line.
void ReadNoteFields(const MusicXmlImport& x, std::string_view text, ScannedNote& s) {
    // Takes the single character after the six characters of "<step>".
    if (const auto at = text.find("<step>"); at != std::string_view::npos)
        s.letter = std::string(text.substr(at + 6, 1));
    if (text.find("<alter>") != std::string_view::npos) s.alteration = Int16Of(NumberAfter(text, "<alter>"));
    if (text.find("<octave>") != std::string_view::npos) s.octave = Int16Of(NumberAfter(text, "<octave>"));
    if (text.find("<duration>") != std::string_view::npos)
        s.duration = NumberAfter(text, "<duration>") * x.DivisionFactor;
    if (text.find("<voice>") != std::string_view::npos) s.voice = NumberAfter(text, "<voice>") + x.VoiceOffset;
    // Any "<tie" line containing "stop" or "start" sets that flag; a line with both sets both.
    const bool tie = text.find("<tie") != std::string_view::npos;
    if (tie && text.find("stop") != std::string_view::npos) s.tieStop = true;
    if (tie && text.find("start") != std::string_view::npos) s.tieStart = true;
}

}  // namespace

void SeekVoiceInNextBar(MusicXmlImport& x, std::int64_t& line, int voice, int& bar) {
    if (voice >= 0 && voice <= kMaxVoice) x.TieBar[static_cast<std::size_t>(voice)] = bar;
    const std::int64_t count = x.LineCount();
    if (line < 0) line = 0;
    do {
        ++line;
    } while (line <= count && !x.LineStartsBar(line));

    std::int64_t found = 0;
    double scannedVoice = 0;
    // Scans the bar begun at line; a second "<measure" means the voice has no note there, which is
    // reported as 0.
    for (std::int64_t k = line + 1; k <= count; ++k) {
        const std::string_view text = x.Line(k);
        if (HasElementStart(text, "<measure")) {
            found = 0;
            break;
        }
        // found is the latest "<note" line, so when the voice matches, found is the start of that
        // voice's note.
        if (HasElementStart(text, "<note")) found = k;
        if (text.find("<voice>") != std::string_view::npos)
            scannedVoice = NumberAfter(text, "<voice>") + x.VoiceOffset;
        if (scannedVoice == voice) break;
    }
    line = found;
    bar = bar + 1;
}

double FollowTie(MusicXmlImport& x, std::int64_t fromLine, std::string_view letter, int alteration,
                 int octave, int voice, int bar, bool tieStart) {
    double tied = 0;
    const int startBar = bar;
    ScannedNote s;
    s.tieStart = tieStart;  // the search's own copy of the flag, until a note is scanned
    // Set once a note neither continues the chain nor belongs to a passed-over chord; from then on
    // only a tie stop or a same-pitch chord note keeps the search going.
    bool afterMismatch = false;
    bool backupSeen = false;
    const std::int64_t count = x.LineCount();
    std::int64_t line = fromLine;

    // Every pass starts after the one before (pass starts only grow), so the search ends
    // within the file's lines whatever their content.
    for (;;) {
        const std::int64_t passStart = line;
        std::int64_t k = line + 1;
        bool ended = false;
        for (; k <= count; ++k) {
            if (x.LineStartsBar(k)) {
                std::int64_t next = k - 2;  // so that the bar found is the one beginning at k
                SeekVoiceInNextBar(x, next, voice, bar);
                // The voice has no note in the next bar, so the chain ends with what has been tied
                // so far.
                if (next == 0) return tied;
                k = next;
            }
            const std::string_view text = x.Line(k);
            // Only in the starting bar does a backup end the pass; in later bars the search
            // already stands at the voice's own note.
            if (bar == startBar && text.find("<backup>") != std::string_view::npos) {
                backupSeen = true;
                ended = true;
                break;
            }
            if (text.find("</note>") != std::string_view::npos) {
                ended = true;
                break;
            }
            if (HasElementStart(text, "<note")) {
                s = ScannedNote{};
                s.chord = x.LineHas(k + 1, "<chord");
            }
            ReadNoteFields(x, text, s);
        }
        // The file ended inside a note, so nothing more can be joined.
        if (!ended) return tied;

        if (backupSeen && s.tieStart) {
            // The voice went on in another layer of the bar: look for it in the next bar.
            backupSeen = false;
            s.tieStart = false;
            std::int64_t next = passStart;
            SeekVoiceInNextBar(x, next, voice, bar);
            if (next == 0) return tied;
            s.chord = false;
            line = next;
            continue;
        }
        // Octave, step and alteration must all match. For example, G4 does not match G-sharp-4.
        const bool samePitch = s.letter == letter && s.alteration == alteration && s.octave == octave;
        if (afterMismatch && !s.chord) {
            if (!s.tieStop) return tied;
        } else if (afterMismatch && s.chord && samePitch) {
            tied += s.duration;
            if (!s.tieStart) return tied;
        } else if (s.chord && s.voice == voice) {
            // the other notes of a chord are passed over
        } else if (samePitch && s.tieStop) {
            // Given a chain of three tied notes of the same pitch, the second (stop and start)
            // adds its duration and continues, and the third (stop only) adds its duration and
            // returns the sum of both.
            tied += s.duration;
            if (!s.tieStart) return tied;
        } else {
            afterMismatch = true;
        }
        // The next pass starts just after this note's end line.
        line = k;
    }
}

}  // namespace tap
