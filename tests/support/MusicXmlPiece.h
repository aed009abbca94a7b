#pragma once
// Small MusicXML texts in the layout score editors write: one element per line, notes opened by
// a tag with attributes. Durations are in divisions of the part (2 per crotchet unless a test
// says otherwise).
#include <string>
#include <string_view>
#include <vector>

namespace tap::test {

struct NoteSpec {
    std::string step;   // empty for a rest
    int octave;
    int duration;
    int voice;          // 0: no <voice> line
    bool chord;
    std::string extra;  // lines added before </note>, e.g. TieStart()
    int alter;
};

inline std::string Note(const NoteSpec& n);

// A note opened by a tag with an attribute, one element per line.
inline std::string Note(std::string step, int octave, int duration, int voice, bool chord = false,
                        std::string extra = {}, int alter = 0) {
    return Note(NoteSpec{std::move(step), octave, duration, voice, chord, std::move(extra), alter});
}

inline std::string Note(const NoteSpec& n) {
    std::string text = "      <note default-x=\"10\">\n";
    if (n.chord) text += "        <chord/>\n";
    if (n.step.empty()) {
        text += "        <rest/>\n";
    } else {
        text += "        <pitch>\n          <step>" + n.step + "</step>\n";
        if (n.alter != 0) text += "          <alter>" + std::to_string(n.alter) + "</alter>\n";
        text += "          <octave>" + std::to_string(n.octave) + "</octave>\n          </pitch>\n";
    }
    text += "        <duration>" + std::to_string(n.duration) + "</duration>\n";
    if (n.voice > 0) text += "        <voice>" + std::to_string(n.voice) + "</voice>\n";
    text += n.extra;
    text += "        </note>\n";
    return text;
}

// A rest the score does not print, as editors fill a pickup with.
inline std::string HiddenRest(int duration, int voice) {
    return "      <note print-object=\"no\">\n        <rest/>\n        <duration>" + std::to_string(duration) +
           "</duration>\n        <voice>" + std::to_string(voice) + "</voice>\n        </note>\n";
}

// The note opened by tag instead of its usual opening line, e.g. "<note dynamics=\"0\">".
inline std::string WithTag(std::string note, std::string_view tag) {
    note.replace(note.find("<note default-x=\"10\">"), 21, tag);
    return note;
}

inline std::string TieStart() { return "        <tie type=\"start\"/>\n"; }
inline std::string TieStop() { return "        <tie type=\"stop\"/>\n"; }
inline std::string TieStopStart() { return TieStop() + TieStart(); }

inline std::string Backup(int duration) {
    return "      <backup>\n        <duration>" + std::to_string(duration) + "</duration>\n        </backup>\n";
}

inline std::string Forward(int duration) {
    return "      <forward>\n        <duration>" + std::to_string(duration) + "</duration>\n        </forward>\n";
}

// A tempo mark; the text is written as given ("1e-300", "abc").
inline std::string TempoMark(std::string_view perMinute) {
    return "      <direction>\n        <sound tempo=\"" + std::string(perMinute) + "\"/>\n        </direction>\n";
}

// Attributes giving divisions and no time signature.
inline std::string DivisionsOnly(int divisions) {
    return "      <attributes>\n        <divisions>" + std::to_string(divisions) + "</divisions>\n        </attributes>\n";
}

// Attributes of a transposing part: it sounds chromatic semitones and octaveChange octaves
// from where it is written.
inline std::string Transpose(int chromatic, int octaveChange = 0) {
    std::string text = "      <attributes>\n        <transpose>\n          <diatonic>0</diatonic>\n          <chromatic>" +
                       std::to_string(chromatic) + "</chromatic>\n";
    if (octaveChange != 0) text += "          <octave-change>" + std::to_string(octaveChange) + "</octave-change>\n";
    return text + "          </transpose>\n        </attributes>\n";
}

inline std::string Attributes(int divisions, int beats = 4, int beatType = 4) {
    return "      <attributes>\n        <divisions>" + std::to_string(divisions) +
           "</divisions>\n        <time>\n          <beats>" + std::to_string(beats) +
           "</beats>\n          <beat-type>" + std::to_string(beatType) +
           "</beat-type>\n          </time>\n        </attributes>\n";
}

// The opening tag of a bar numbered number, and of a pickup numbered 0.
inline std::string Measure(std::string_view number) { return "<measure number=\"" + std::string(number) + "\">"; }
inline const std::string kPickup = "<measure number=\"0\" implicit=\"yes\">";

// A bar opened by openTag (e.g. "<measure number=\"1\">") holding body.
inline std::string Bar(std::string_view openTag, std::string_view body) {
    return "    " + std::string(openTag) + "\n" + std::string(body) + "      </measure>\n";
}

inline std::string Part(std::string_view id, std::string_view bars) {
    return "  <part id=\"" + std::string(id) + "\">\n" + std::string(bars) + "    </part>\n";
}

inline std::string Score(std::string_view parts) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
           "  <part-list>\n    <score-part id=\"P1\">\n      <part-name>Piano</part-name>\n"
           "      </score-part>\n    </part-list>\n" +
           std::string(parts) + "  </score-partwise>\n";
}

// A score whose title is an entity nested levels deep, each level ten of the one below: a
// few hundred bytes that would expand to 20 x 10^levels characters.
inline std::string BillionLaughs(int levels) {
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE score-partwise [\n<!ENTITY a0 \"hahahahahahahahahaha\">\n";
    for (int i = 1; i <= levels; ++i) {
        text += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) text += "&a" + std::to_string(i - 1) + ";";
        text += "\">\n";
    }
    return text + "]>\n<score-partwise><movement-title>&a" + std::to_string(levels) +
           ";</movement-title></score-partwise>";
}

inline std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace tap::test
