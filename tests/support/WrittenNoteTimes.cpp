/*
 * Reads note starts straight from a standard MIDI file or a MusicXML text and converts them to
 * milliseconds through a TempoMap. The MIDI reader walks the header and each MTrk chunk with
 * Bytes, gathering note-on ticks and tempo events, then builds the map in ticks. The MusicXML
 * reader parses with expat into an Element tree and lets ReadPart place each part's notes in
 * crotchets within their bars. It then lays the bars end to end and builds one map in crotchets
 * from every part's tempos. Either reader sets ok only after a full pass.
 */
#include "WrittenNoteTimes.h"

#include <expat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace tap::test {
namespace {

// ---- ticks or crotchets to milliseconds --------------------------------------------------------

// Tempo changes by position (ticks or crotchets), in ms per unit from there on.
class TempoMap {
public:
    // Position 0 always has a rate, so Ms can start its sum there. Set at a position already
    // present replaces that rate.
    explicit TempoMap(double msPerUnit) { changes_[0] = msPerUnit; }
    void Set(double at, double msPerUnit) { changes_[at] = msPerUnit; }
    // Adds up each stretch from one change to the next, or to at, times its rate. With changes {0:
    // 1, 10: 2}, Ms(15) is 10*1 + 5*2 = 20.
    double Ms(double at) const {
        double ms = 0;
        for (auto it = changes_.begin(); it != changes_.end(); ++it) {
            const auto next = std::next(it);
            const double end = next == changes_.end() || next->first > at ? at : next->first;
            ms += (end - it->first) * it->second;
            if (end == at) break;
        }
        return ms;
    }

private:
    std::map<double, double> changes_;
};

// ---- standard MIDI files -----------------------------------------------------------------------

class Bytes {
public:
    explicit Bytes(const std::string& bytes) : b_(bytes) {}
    bool Has(std::size_t n) const { return at_ + n <= b_.size(); }
    std::uint32_t Take(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(b_[at_++]);
        return v;
    }
    // Reads a MIDI variable-length quantity: seven bits per byte, high bit set while more follow,
    // at most four bytes. For 0x81 0x00 the first byte gives 1, then 1<<7 = 128.
    std::uint32_t Variable() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4 && Has(1); ++i) {
            const std::uint32_t c = Take(1);
            v = v << 7 | (c & 0x7F);
            if ((c & 0x80) == 0) return v;
        }
        return v;
    }
    // Clamped to the bytes left, so a truncated file yields a shorter view and moves at_ only that
    // far.
    std::string_view Text(std::size_t n) {
        const std::string_view t(b_.data() + at_, std::min(n, b_.size() - at_));
        at_ += t.size();
        return t;
    }
    std::size_t At() const { return at_; }
    void Skip(std::size_t n) { at_ = std::min(b_.size(), at_ + n); }

private:
    const std::string& b_;
    std::size_t at_ = 0;
};

struct MidiNoteStart {
    std::int64_t tick;
    int pitch;
};

}  // namespace

WrittenPiece ReadWrittenMidi(const std::string& bytes, int minimumNoteValue) {
    WrittenPiece piece;
    Bytes in(bytes);
    // Fourteen bytes cover the tag, the length 6 and the three two-byte header fields.
    if (!in.Has(14) || in.Text(4) != "MThd" || in.Take(4) != 6) {
        piece.why = "no MIDI header";
        return piece;
    }
    in.Take(2);  // format: every track counts from tick 0 in formats 0 and 1
    const std::uint32_t trackCount = in.Take(2);
    const std::uint32_t division = in.Take(2);
    // The high bit marks SMPTE frame timing; a zero division would leave no ticks per crotchet.
    if ((division & 0x8000) != 0 || division == 0) {
        piece.why = "timed in frames";
        return piece;
    }
    const double ticksPerCrotchet = division;
    std::vector<std::pair<std::int64_t, double>> tempos;  // in file order
    std::vector<MidiNoteStart> starts;
    for (std::uint32_t track = 0; track < trackCount && in.Has(8); ++track) {
        const std::string_view id = in.Text(4);
        const std::size_t end = in.At() + 4 + in.Take(4);
        // A chunk of any other kind is skipped whole.
        if (id != "MTrk") {
            in.Skip(end - in.At());
            continue;
        }
        std::int64_t tick = 0;
        // Running status: the last status byte seen in this track, reused when an event starts
        // with a data byte.
        std::uint32_t status = 0;
        while (in.At() < end && in.Has(1)) {
            tick += in.Variable();
            std::uint32_t first = in.Take(1);
            if (first == 0xFF) {
                const std::uint32_t type = in.Take(1);
                const std::uint32_t length = in.Variable();
                // The tempo meta event gives microseconds per crotchet; 500000 at 480 ticks
                // becomes 500000/1000/480, about 1.04 ms per tick.
                if (type == 0x51 && length == 3) tempos.emplace_back(tick, in.Take(3) / 1000.0 / ticksPerCrotchet);
                else in.Skip(length);
                continue;
            }
            if (first == 0xF0 || first == 0xF7) {
                in.Skip(in.Variable());
                continue;
            }
            if (first & 0x80) {
                status = first;
                first = in.Take(1);
            }
            const std::uint32_t kind = status & 0xF0;
            // Program change and channel pressure have one data byte; every other channel message
            // has two.
            const std::uint32_t second = kind == 0xC0 || kind == 0xD0 ? 0 : in.Take(1);
            // A note-on of velocity 0 ends a note, so only the nonzero ones are starts. Every
            // channel counts.
            if (kind == 0x90 && second != 0) starts.push_back({tick, static_cast<int>(first)});
        }
        in.Skip(end - in.At());
    }
    // 120 crotchets a minute until the file says otherwise; at one tick the change read last holds.
    TempoMap tempo(500.0 / ticksPerCrotchet);
    // Tracks are read one after another, so tempos come grouped by track. Sorting stably by tick
    // alone keeps file order among equal ticks, and Set then lets the later one replace the
    // earlier.
    std::stable_sort(tempos.begin(), tempos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tick, msPerTick] : tempos) tempo.Set(static_cast<double>(tick), msPerTick);
    // Integer ticks: at the default 64 and 480 ticks per crotchet, the window is 7 ticks, 7.5
    // truncated.
    const auto windowTicks = static_cast<std::int64_t>(ticksPerCrotchet / minimumNoteValue);
    for (const MidiNoteStart& start : starts) {
        if (start.pitch < 12 || start.pitch > 127) {
            ++piece.outOfRange;
            continue;
        }
        const double ms = tempo.Ms(static_cast<double>(start.tick));
        // Clamped at tick 0 and measured through the tempo map, so a tempo change inside the
        // window is honoured. A start at tick 3 with a 7-tick window gets Ms(3) - Ms(0).
        const double windowStart = tempo.Ms(static_cast<double>(std::max<std::int64_t>(0, start.tick - windowTicks)));
        piece.notes.push_back({ms, start.pitch, ms - windowStart, true});
    }
    piece.ok = true;
    return piece;
}

// ---- MusicXML ----------------------------------------------------------------------------------

namespace {

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::vector<std::unique_ptr<Element>> children;

    const Element* Child(std::string_view childName) const {
        for (const auto& child : children)
            if (child->name == childName) return child.get();
        return nullptr;
    }
    // Returns otherwise when the child is absent or has no text; text that is no number reads as
    // 0.
    double Number(std::string_view childName, double otherwise = 0) const {
        const Element* child = Child(childName);
        return child != nullptr && !child->text.empty() ? std::strtod(child->text.c_str(), nullptr) : otherwise;
    }
    std::string Attribute(const std::string& key) const {
        const auto it = attributes.find(key);
        return it == attributes.end() ? std::string() : it->second;
    }
};

// Builds the Element tree from expat's callbacks. open is the stack of elements started and not
// yet ended, its back the innermost.
struct TreeBuilder {
    std::unique_ptr<Element> root;
    std::vector<Element*> open;

    static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& self = *static_cast<TreeBuilder*>(data);
        auto element = std::make_unique<Element>();
        element->name = name;
        for (int i = 0; attributes[i] != nullptr; i += 2) element->attributes[attributes[i]] = attributes[i + 1];
        Element* raw = element.get();
        if (self.open.empty()) self.root = std::move(element);
        else self.open.back()->children.push_back(std::move(element));
        self.open.push_back(raw);
    }
    static void End(void* data, const XML_Char*) { static_cast<TreeBuilder*>(data)->open.pop_back(); }
    static void Text(void* data, const XML_Char* text, int length) {
        auto& self = *static_cast<TreeBuilder*>(data);
        // expat may hand one text in several pieces, hence append. Text between children lands in
        // the parent too.
        if (!self.open.empty()) self.open.back()->text.append(text, static_cast<std::size_t>(length));
    }
};

std::unique_ptr<Element> ParseXml(const std::string& xml, std::string& why) {
    TreeBuilder builder;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, &TreeBuilder::Start, &TreeBuilder::End);
    XML_SetCharacterDataHandler(parser, &TreeBuilder::Text);
    if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_ERROR)
        why = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return why.empty() ? std::move(builder.root) : nullptr;
}

int StepSemitone(std::string_view step) {
    // The index of the step letter in this string is its semitone above C: C 0, D 2, E 4, F 5, G
    // 7, A 9, B 11. An unlisted first character gives 0.
    static constexpr std::string_view kSteps = "C D EF G A B";
    const auto at = step.empty() ? std::string_view::npos : kSteps.find(step[0]);
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

// A note as one part writes it, in crotchets from the start of its bar.
struct PartNote {
    std::size_t bar;
    double crotchet;
    int pitch;
    bool struck;
    bool silent;
    bool cue;
};

struct PartReading {
    std::vector<PartNote> notes;
    std::vector<double> filled;     // by bar: the furthest point in crotchets its voices reach
    std::vector<double> signature;  // by bar: the signature's length in crotchets
    std::vector<std::pair<std::pair<std::size_t, double>, double>> tempos;  // ((bar, crotchet), bpm)
    int graceNotes = 0;
};

// divisions, signature and transpose carry from bar to bar until an attributes element changes
// them. at is the current point in crotchets from the bar's start.
PartReading ReadPart(const Element& part) {
    PartReading r;
    double divisions = 1;
    double signature = 4;
    int transpose = 0;
    std::size_t bar = 0;
    for (const auto& measure : part.children) {
        if (measure->name != "measure") continue;
        // chordAt keeps the start of the last note without <chord/>, which the notes of its chord
        // share.
        double at = 0, furthest = 0, chordAt = 0;
        auto soundTempo = [&](const Element& sound) {
            const std::string bpm = sound.Attribute("tempo");
            if (!bpm.empty()) r.tempos.push_back({{bar, at}, std::strtod(bpm.c_str(), nullptr)});
        };
        for (const auto& item : measure->children) {
            if (item->name == "attributes") {
                if (item->Child("divisions") != nullptr) divisions = item->Number("divisions", divisions);
                if (const Element* time = item->Child("time"); time != nullptr && time->Child("beats") != nullptr)
                    signature = time->Number("beats") * 4 / time->Number("beat-type", 4);
                if (const Element* t = item->Child("transpose"))
                    transpose = static_cast<int>(t->Number("chromatic") + 12 * t->Number("octave-change"));
            } else if (item->name == "backup") {
                // In kTwoVoicesMusicXml's bar, two notes of duration 4 at divisions 2 bring at to
                // 4, and this backup of 8 takes it back to 0.
                at -= item->Number("duration") / divisions;
            } else if (item->name == "forward") {
                at += item->Number("duration") / divisions;
            } else if (item->name == "sound") {
                soundTempo(*item);
            } else if (item->name == "direction") {
                if (const Element* sound = item->Child("sound")) soundTempo(*sound);
            } else if (item->name == "note") {
                if (item->Child("grace") != nullptr) {
                    ++r.graceNotes;
                    continue;
                }
                const bool chord = item->Child("chord") != nullptr;
                const double start = chord ? chordAt : at;
                if (const Element* pitch = item->Child("pitch"); pitch != nullptr) {
                    bool tieEnd = false;
                    for (const auto& child : item->children)
                        if (child->name == "tie" && child->Attribute("type") == "stop") tieEnd = true;
                    // (octave + 1) * 12 puts C4 at 60; D5 is 72 + 2 = 74, and alter adds its
                    // rounded semitones.
                    const int midi = static_cast<int>((pitch->Number("octave") + 1) * 12) +
                                     StepSemitone(pitch->Child("step") ? pitch->Child("step")->text : "") +
                                     static_cast<int>(std::lround(pitch->Number("alter"))) + transpose;
                    const std::string dynamics = item->Attribute("dynamics");
                    // A dynamics attribute that is present and not above 0, including one that is
                    // no number, marks the note silent.
                    const bool silent = !dynamics.empty() && !(std::strtod(dynamics.c_str(), nullptr) > 0);
                    r.notes.push_back({bar, start, midi, !tieEnd, silent, item->Child("cue") != nullptr});
                }
                // Only a note outside a chord advances at. Rests advance it too, since they have a
                // duration but no pitch.
                if (!chord) {
                    chordAt = at;
                    at += item->Number("duration") / divisions;
                }
            }
            furthest = std::max(furthest, at);
        }
        r.filled.push_back(furthest);
        r.signature.push_back(signature);
        ++bar;
    }
    return r;
}

}  // namespace

WrittenPiece ReadWrittenMusicXml(const std::string& xml) {
    WrittenPiece piece;
    const std::unique_ptr<Element> root = ParseXml(xml, piece.why);
    if (!root) return piece;
    if (root->name != "score-partwise") {
        piece.why = "not a partwise score: " + root->name;
        return piece;
    }
    std::vector<PartReading> parts;
    for (const auto& child : root->children)
        if (child->name == "part") parts.push_back(ReadPart(*child));
    // A bar lasts as far as any voice of any part reaches; an empty bar its signature's length.
    std::size_t bars = 0;
    for (const PartReading& part : parts) bars = std::max(bars, part.filled.size());
    // barStart[b] is where bar b starts, in crotchets from the piece's start. Bars beyond a
    // shorter part's end take their length from the other parts.
    std::vector<double> barStart(bars + 1, 0);
    for (std::size_t bar = 0; bar < bars; ++bar) {
        double length = 0, signature = 0;
        for (const PartReading& part : parts) {
            if (bar >= part.filled.size()) continue;
            length = std::max(length, part.filled[bar]);
            if (signature == 0) signature = part.signature[bar];
        }
        // For kTwoVoicesMusicXml the one bar reaches 4 crotchets, so barStart is {0, 4}.
        barStart[bar + 1] = barStart[bar] + (length > 0 ? length : signature);
    }
    // Units here are crotchets, 500 ms each until a tempo says otherwise.
    TempoMap tempo(500.0);
    for (const PartReading& part : parts)
        for (const auto& [where, bpm] : part.tempos)
            if (bpm > 0) tempo.Set(barStart[where.first] + where.second, 60000.0 / bpm);
    for (const PartReading& part : parts) {
        piece.graceNotes += part.graceNotes;
        for (const PartNote& note : part.notes) {
            if (note.pitch < 12 || note.pitch > 127) {
                ++piece.outOfRange;
                continue;
            }
            // No chord window for MusicXML. The notes stay in part order, not sorted by time.
            piece.notes.push_back({tempo.Ms(barStart[note.bar] + note.crotchet), note.pitch, 0, note.struck, note.silent,
                                   note.cue});
        }
    }
    piece.ok = true;
    return piece;
}

}  // namespace tap::test
