#include "import/musicxml/MusicXmlReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <string_view>
#include <utility>

#include "import/musicxml/BarLengths.h"
#include "import/musicxml/BarNumbers.h"
#include "import/musicxml/GridSlots.h"
#include "import/musicxml/GridTimes.h"
#include "import/musicxml/MusicXmlScoreMarks.h"
#include "score/NumberText.h"
#include "score/PitchCodes.h"

namespace tap {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kRestCode = "Gn0";
// Positions beyond this are no position in any bar; they are never rounded into a cell.
constexpr double kFarPosition = 1e12;

bool Has(std::string_view text, std::string_view marker) { return text.find(marker) != std::string_view::npos; }

// The text from pos to the end of the line, without a carriage return left at its end.
std::string_view RestOfLine(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return {};
    text = text.substr(pos);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

bool IsPitchCode(std::string_view code) {
    return code.size() == 3 && code[0] >= 'A' && code[0] <= 'G' &&
           std::string_view("Bbn#x").find(code[1]) != std::string_view::npos && code[2] >= '0' && code[2] <= '9';
}

struct VoiceRange {
    double low = 0;
    double high = 0;
    bool Holds(std::int64_t voice) const { return low <= static_cast<double>(voice) && static_cast<double>(voice) <= high; }
};

// "1-100" is voices 1 to 100, "0" voice 0 alone.
VoiceRange ParseVoiceRange(std::string_view text) {
    const auto dash = text.find('-');
    return {LeadingNumber(text), LeadingNumber(dash == std::string_view::npos ? text : text.substr(dash + 1))};
}

// The things the file can ask for that the tables cannot hold. Each is told once per import,
// with the first bar where it happened; the notes concerned are left out.
enum class Limit { Divisions, TimeSignature, LongBar, BarNumber, Voice, Pitch, KeyRange, Tempo, Count };

// Tempo marks outside this range (crotchets a minute) are no tempo music is played at: they
// are held to it, so that no note lands days away or all on one instant.
constexpr double kSlowestTempo = 10;
constexpr double kFastestTempo = 1000;

// Where a note ends in the grids: a bar and a tick in it.
struct GridEnd {
    std::int64_t bar = 0;
    std::int64_t tick = 0;
    auto operator<=>(const GridEnd&) const = default;
};

// A tied note stored and waiting for its continuation, which must start where it ends.
struct OpenTie {
    int hand = 0;
    GridEnd cell;         // the cell holding its end
    bool append = false;  // how its code went into the cells
};

// The keys the slot tables hold, A0 to E8; the pitch ordering drops every other.
constexpr int kLowestKey = 21;
constexpr int kHighestKey = 112;

// What the lines of one <note> element write.
struct WrittenNote {
    std::string letter = "G";
    double alteration = 0;
    double octave = 0;
    bool grace = false;     // a field of this note: one grace note must not make all later notes grace
    bool pitchRefused = false;  // its alter or octave is no value: the note has no pitch
    std::int64_t last = 0;  // the line of its "</note>", or the file's last line
    bool IsRest() const { return letter == "G" && Int16Of(octave) == 0 && Int16Of(alteration) == 0 && !pitchRefused; }
    // The pitch code as written; a text that is no pitch code when it has no pitch.
    std::string WrittenCode() const {
        return pitchRefused ? std::string("?") : MakePitchCode(letter, Int16Of(alteration), Int16Of(octave));
    }
};

// The first line from a given line on that holds marker; past the last line when none does.
// Each search keeps the stretch it read (no marker from where it began up to what it found), so
// that searches moving forward through the file, as the header scans make them a note at a
// time, read each line once, even through notes left open: no table a line is kept for it.
class NextMarkedLine {
public:
    explicit NextMarkedLine(std::string_view marker) : marker_(marker) {}
    std::int64_t From(const MusicXmlImport& x, std::int64_t line) {
        if (line < 1) line = 1;
        std::int64_t i = line;
        for (const std::int64_t count = x.LineCount(); i <= count; ++i) {
            if (i >= from_ && i <= found_) {
                i = found_;  // the rest of the way is known
                break;
            }
            if (Has(x.Line(i), marker_)) break;
        }
        from_ = line;
        found_ = i;
        return i;
    }

private:
    std::string_view marker_;
    std::int64_t from_ = 1;   // no line from from_ to found_ - 1 holds the marker
    std::int64_t found_ = 0;  // none yet
};

class Reader {
public:
    Reader(MusicXmlImport& x, const MusicXmlOptions& options, MusicXmlResult& result)
        : x_(x), options_(options), result_(result) {}

    void Scan();

private:
    void SurveyLines();
    void ReadPartNames();
    void HeaderScan(std::int64_t from);
    void StartPart();
    void SettingsBefore(std::int64_t from, std::int64_t to);
    void LayOutBarsBefore(std::int64_t from, std::int64_t to);
    void ReadTranspose(std::int64_t line);
    void LayOutBar(std::int64_t line);
    void TellMisnumberedBars();
    void ReadDivisions(std::int64_t line, double value);
    void NoteScan();
    std::int64_t ReadBar(std::int64_t line);
    void ReadTime(std::int64_t line);
    void ReadForward(std::int64_t line);
    void ReadTempo(std::string_view text, double position);
    void ReadBackup(std::int64_t line);
    std::int64_t ReadNote(std::int64_t line);
    void StartNote(std::int64_t line);
    void ReadPitchNumber(std::string_view text, const NumberField& field, double& value, WrittenNote& note);
    WrittenNote ReadNoteLines(std::int64_t line);
    bool BarTakesNote(bool rest);
    int StrikingHand(const WrittenNote& note, std::string_view written, bool rest);
    std::string SoundingCode(const std::string& written) const;
    bool ContinuesTie(const std::string& code);
    std::optional<GridEnd> StoreNote(int hand, const std::string& code, std::int64_t voice, bool rest);
    bool GridsUsable();
    void StoreRest(double duration);
    std::optional<GridEnd> EndOf(double start, double duration) const;
    GridEnd TimePlace(GridEnd end) const;
    void OpenTieAt(const std::string& code, int hand, GridEnd cell, bool append);
    std::optional<GridEnd> Store(int hand, std::string_view code, std::int64_t voice, double start, double duration,
                                 bool append);
    void Report(Limit limit, const std::string& text);
    std::optional<double> Number(std::string_view line, const NumberField& field);
    std::optional<double> Value(std::string_view text, const NumberField& field);
    void Append(std::string_view text) { result_.report += text; }
    std::string BarText() const { return std::to_string(x_.CurrentBar); }

    MusicXmlImport& x_;
    const MusicXmlOptions& options_;
    MusicXmlResult& result_;
    VoiceRange right_;
    VoiceRange left_;
    bool tieStart_ = false;  // flags of the note read last
    bool tieStop_ = false;
    std::int64_t headerPitchLine_ = 0;  // first pitched note found by the last header scan
    std::int64_t conflictLine_ = 0;     // last "<divisions>" line that brought the conflict message
    std::array<bool, static_cast<std::size_t>(Limit::Count)> told_{};
    std::array<bool, kNumberFieldCount> toldFields_{};
    NextMarkedLine nextPitch_{"<pitch>"};
    NextMarkedLine nextNoteEnd_{"</note>"};
    // Tied notes of the part being read, by pitch code and where they end: a tie end that
    // starts there continues one, whatever the order the file writes the voices in.
    std::map<std::pair<std::string, GridEnd>, OpenTie> openTies_;
    BarNumbers barNumbers_;
    double partFill_ = 0;  // how far the part being read reaches in the current bar
    std::optional<ScoreSignatures> signatures_;
    bool silent_ = false;  // the note read last is written to sound at no volume
    // The part list's names and instruments by part id, and the part being read.
    std::map<std::string, VoiceFacts, std::less<>> partNames_;
    std::string_view part_;
};

// The text of an element given on one line, "<name>text</name>"; nothing when line holds none.
std::optional<std::string_view> ElementText(std::string_view line, std::string_view open, std::string_view close) {
    const auto at = line.find(open);
    if (at == std::string_view::npos) return std::nullopt;
    const auto start = at + open.size();
    const auto end = line.find(close, start);
    return end == std::string_view::npos ? RestOfLine(line, start) : line.substr(start, end - start);
}

// The value of attribute name ("id=\"") in line; empty without it.
std::string_view AttributeText(std::string_view line, std::string_view name) {
    const auto at = line.find(name);
    if (at == std::string_view::npos) return {};
    const auto start = at + name.size();
    const auto end = line.find('"', start);
    return end == std::string_view::npos ? std::string_view{} : line.substr(start, end - start);
}

void Reader::Report(Limit limit, const std::string& text) {
    bool& told = told_[static_cast<std::size_t>(limit)];
    if (told) return;
    told = true;
    Append(text);
    Append(kLineBreak);
}

// The field's value on line; nothing when line lacks it, or when its value is refused, which is
// told once per field, with the first bar where it came.
std::optional<double> Reader::Number(std::string_view line, const NumberField& field) {
    const std::optional<std::string_view> text = FieldText(line, field);
    return text ? Value(*text, field) : std::nullopt;
}

// The value of the field's text; nothing, told as above, when it is refused.
std::optional<double> Reader::Value(std::string_view text, const NumberField& field) {
    double value = 0;
    std::string error;
    if (ReadNumberField(text, field, value, error)) return value;
    bool& told = toldFields_[static_cast<std::size_t>(field.index)];
    if (!told) {
        told = true;
        Append("Bar " + BarText() + ": " + error + ": the value is not used");
        Append(kLineBreak);
    }
    return std::nullopt;
}

// One pass over every line before the scans: each line's tag bits, the parts, the largest
// <divisions> (in which each line's divisions are the last ones read, as the piece's) and the
// score's time signatures.
void Reader::SurveyLines() {
    double largest = 0;
    ScoreSignatures& signatures = signatures_.emplace();
    // The normaliser notes each line's bits as it writes the line; lines from elsewhere are
    // looked at here.
    x_.lineTags = x_.lines.TakeTags();
    if (x_.lineTags.empty()) {
        x_.lineTags.reserve(x_.lines.size());
        for (std::size_t i = 0; i < x_.lines.size(); ++i) x_.lineTags.push_back(TagsIn(x_.lines[i]));
    }
    for (std::int64_t i = 1; i <= x_.LineCount(); ++i) {
        const TagBits tags = x_.lineTags[static_cast<std::size_t>(i - 1)];
        if (!(tags & (Tag('p') | Tag('m') | kDiOrTim))) continue;
        const std::string_view text = x_.Line(i);
        if ((tags & Tag('p')) && Has(text, "<part id")) {
            result_.counts.parts += 1;
            signatures.StartPart();
        }
        if ((tags & Tag('m')) && HasElementStart(text, "<measure")) signatures.StartBar(text);
        if ((tags & kDiOrTim) && StartsTimeSignature(text))
            signatures.Time(NumberAfter(x_.Line(i + 1), kBeatsField), NumberAfter(x_.Line(i + 2), kBeatTypeField));
        if (!(tags & kDiOrTim) || !Has(text, "<divisions>")) continue;
        const double value = NumberAfter(text, kDivisionsField);
        if (value > largest) largest = value;
        x_.Divisions = value;
    }
    x_.MaxDivisions = Int16Of(largest);
    signatures.Finish(x_.MaxDivisions);
}

void Reader::Scan() {
    if (options_.allVoices) {
        // Built apart and moved in: assigning the literals trips a false overlap warning of
        // GCC 12's optimiser.
        result_.rightHandVoices = std::string("1-100");
        result_.leftHandVoices = std::string("0");
    } else {
        result_.rightHandVoices = options_.rightHandVoices;
        result_.leftHandVoices = options_.leftHandVoices;
    }
    right_ = ParseVoiceRange(result_.rightHandVoices);
    left_ = ParseVoiceRange(result_.leftHandVoices);

    SurveyLines();
    ReadPartNames();
    HeaderScan(x_.StartLine);
    SettingsBefore(1, x_.StartLine);
    LayOutBarsBefore(1, x_.StartLine);
    NoteScan();
    TellMisnumberedBars();
    x_.BarGridLengths = BarTimeLengths(x_.BarFills, x_.BarSignatureLengths);
}

void Reader::TellMisnumberedBars() {
    const int count = barNumbers_.Misnumbered();
    if (count == 0) return;
    Append(std::to_string(count) + (count == 1 ? " bar has" : " bars have") +
           " a number that repeats, goes back or is not a number (the first, numbered \"" +
           barNumbers_.FirstMisnumberedText() + "\", is read as bar " +
           std::to_string(barNumbers_.FirstMisnumberedBar()) + "): bars are read in the order of the file");
    Append(kLineBreak);
}

// The part list comes before the first part; each part's voices are shown with its names.
void Reader::ReadPartNames() {
    VoiceFacts* part = nullptr;
    for (std::int64_t i = 1; i <= x_.LineCount(); ++i) {
        const std::string_view text = x_.Line(i);
        if (Has(text, "<part id")) return;
        if (Has(text, "<score-part")) part = &partNames_[std::string(AttributeText(text, "id=\""))];
        if (part == nullptr) continue;
        if (const auto name = ElementText(text, "<part-name>", "</part-name>")) part->name = *name;
        if (const auto name = ElementText(text, "<instrument-name>", "</instrument-name>"); name && part->instrument.empty())
            part->instrument = *name;
    }
}

void Reader::HeaderScan(std::int64_t from) {
    const std::int64_t count = x_.LineCount();
    bool partSeen = false;
    for (std::int64_t i = from; i <= count; ++i) {
        const std::string_view text = x_.Line(i);
        // A part's header ends where the next part begins: a part without a pitched note must
        // not read on through every later part (which made one scan per part cover the rest
        // of the file).
        if (Has(text, "<part id")) {
            if (partSeen) return;
            partSeen = true;
            part_ = AttributeText(text, "id=\"");
        }
        if (const auto at = text.find("<movement-title>"); at != std::string_view::npos) {
            const std::size_t start = at + 16;
            const auto end = text.find("</movement-title>", start);
            // A title running over two lines gives what its first line holds.
            const std::string& title = result_.title.emplace(
                end == std::string_view::npos ? RestOfLine(text, start) : text.substr(start, end - start));
            Append("Title: " + title);
            Append(kLineBreak);
        }
        if (const auto at = text.find("composer"); at != std::string_view::npos) {
            // Only a creator element names the composer; other lines merely mention the word.
            const std::size_t start = at + 10;
            const auto end = text.find("</creator>");
            if (end != std::string_view::npos && end >= start) {
                const std::string& composer = result_.composer.emplace(text.substr(start, end - start));
                Append("Composer: " + composer);
                Append(kLineBreak);
            }
        }
        if (Has(text, "credit page=\"1\"")) {
            // Only words give a credit line; words running over two lines give their first.
            const std::string_view next = x_.Line(i + 1);
            const auto close = next.find('>');
            const auto end = next.find("</credit-words>");
            if (close != std::string_view::npos && (end != std::string_view::npos || Has(next, "<credit-words"))) {
                const std::string& pag1 = result_.pag1.emplace(end == std::string_view::npos || end <= close
                                                                   ? RestOfLine(next, close + 1)
                                                                   : next.substr(close + 1, end - close - 1));
                Append(pag1);
                Append(kLineBreak);
            }
        }
        if (Has(text, "<measure number=\"1\"")) x_.StartLine = i;
        if (Has(text, "<measure implicit")) x_.StartLine = i;
        if (Has(text, "<divisions>")) ReadDivisions(i, Number(text, kDivisionsField).value_or(0));
        if (HasElementStart(text, "<note")) {
            // The note's first "<pitch>" line, when it comes before the note's end.
            const std::int64_t k = nextPitch_.From(x_, i + 1);
            if (k <= count && k < nextNoteEnd_.From(x_, i + 1)) {
                // A part whose header is read again (no bar "1" before its first note)
                // finds the same first note: it is still the same part.
                if (k != headerPitchLine_) x_.VoiceOffset += 1;
                headerPitchLine_ = k;
                return;
            }
        }
    }
}

// The note scan reads time signatures and transpositions only inside the bars it reads, and
// it begins at the first bar numbered 1: one given in a pickup bar before it would never be
// read. So the last of each in the lines the header scan passed over is taken.
void Reader::SettingsBefore(std::int64_t from, std::int64_t to) {
    for (std::int64_t i = to - 1; i >= from; --i) {
        if (StartsTimeSignature(x_.Line(i)) && Has(x_.Line(i + 1), "<beats>")) {
            ReadTime(i);
            break;
        }
    }
    for (std::int64_t i = to - 1; i >= from; --i) {
        if (HasTag(x_.Line(i), "<transpose")) {
            ReadTranspose(i);
            break;
        }
    }
}

// The bars before the first one numbered 1 that hold no pitched note (a pickup of rests, shown
// or hidden) are passed over by the note scan, yet they last what their rests fill and may set
// the tempo.
void Reader::LayOutBarsBefore(std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from; i < to; ++i) {
        if (!HasElementStart(x_.Line(i), "<measure")) continue;
        x_.CurrentBar = barNumbers_.Next(BarNumbers::NumberText(x_.Line(i)));
        const double fill = BarFill(x_, i, [this](std::string_view text, double at) { ReadTempo(text, at); });
        double& furthest = x_.BarFills[x_.CurrentBar];
        furthest = std::max(furthest, fill);
        if (x_.BarLengthUsable && x_.TimeSignatureSeen) x_.BarSignatureLengths.try_emplace(x_.CurrentBar, x_.BarLength);
    }
}

// A part's sounding pitch: <chromatic> semitones and <octave-change> octaves from the written one.
void Reader::ReadTranspose(std::int64_t line) {
    double chromatic = 0;
    double octaves = 0;
    for (std::int64_t k = line + 1; k <= x_.LineCount() && !Has(x_.Line(k), "</transpose>"); ++k) {
        chromatic = Number(x_.Line(k), kChromaticField).value_or(chromatic);
        octaves = Number(x_.Line(k), kOctaveChangeField).value_or(octaves);
    }
    x_.Transposition = static_cast<int>(ClampToRange(chromatic + 12 * octaves, -127, 127));
}

// What one part of the score knew is not the next part's: its ties, its bar count, its time
// signature and its transposition.
void Reader::StartPart() {
    openTies_.clear();
    barNumbers_.StartPart();
    x_.TimeSignatureSeen = false;
    x_.BarLengthUsable = false;
    x_.Transposition = 0;
}

void Reader::ReadDivisions(std::int64_t line, double value) {
    x_.Divisions = value;
    if (!(value > 0) || x_.MaxDivisions <= 0) {
        x_.DivisionFactor = 0;  // no grid ticks can be counted from it
        return;
    }
    x_.DivisionFactor = x_.MaxDivisions / value;
    if (x_.DivisionFactor != std::floor(x_.DivisionFactor) && line > conflictLine_) {
        conflictLine_ = line;
        result_.Tell(DiagnosticKind::Doubtful, kDivisionsConflictMessage, line);
    }
}

void Reader::NoteScan() {
    const std::int64_t count = x_.LineCount();
    std::int64_t i = x_.StartLine;
    // The part line the scan starts on has had its header read already; starting it again
    // would read that header without end.
    std::int64_t ownStart = i;
    while (i <= count) {
        const std::string_view text = x_.Line(i);
        const TagBits tags = x_.Tags(i);
        if (i != ownStart && (tags & Tag('p')) && Has(text, "<part id")) {
            x_.StartLine = i;
            StartPart();
            HeaderScan(i);
            SettingsBefore(i, x_.StartLine);
            LayOutBarsBefore(i, x_.StartLine);
            i = x_.StartLine;
            ownStart = i;
            continue;
        }
        if ((tags & Tag('m')) && HasElementStart(text, "<measure")) {
            i = ReadBar(i);
            continue;
        }
        ++i;
    }
}

std::int64_t Reader::ReadBar(std::int64_t line) {
    x_.CurrentBar = barNumbers_.Next(BarNumbers::NumberText(x_.Line(line)));
    x_.BarPosition = 0;
    x_.PendingDuration = 0;
    LayOutBar(line);

    const std::int64_t count = x_.LineCount();
    std::int64_t j = line + 1;
    while (j <= count) {
        const std::string_view inner = x_.Line(j);
        const TagBits tags = x_.Tags(j);
        if ((tags & kClosesM) && EndsBar(inner)) {
            if (x_.BarLengthUsable && x_.TimeSignatureSeen)
                x_.BarSignatureLengths.try_emplace(x_.CurrentBar, x_.BarLength);
            return j + 1;
        }
        if ((tags & kDiOrTim) && StartsTimeSignature(inner)) ReadTime(j);
        if ((tags & Tag('t')) && HasTag(inner, "<transpose")) ReadTranspose(j);
        if ((tags & Tag('s')) && Has(inner, "<sound")) ReadTempo(inner, x_.BarPosition + x_.PendingDuration);
        if ((tags & Tag('f')) && Has(inner, "<forward>")) ReadForward(j);
        // A key is only told here when refused; its value is for the staff (MusicXmlScoreMarks).
        if ((tags & Tag('f')) && Has(inner, "<fifths>")) Number(inner, kFifthsField);
        if ((tags & Tag('b')) && Has(inner, "<backup>")) ReadBackup(j);
        if ((tags & Tag('n')) && HasElementStart(inner, "<note")) {
            j = ReadNote(j) + 1;
            continue;
        }
        ++j;
    }
    return count + 1;
}

// Notes the furthest point the bar's contents reach; a part that has no time signature of its
// own takes the score's at this bar, or what its contents fill when that is more or when the
// score has none, so that none of its notes overruns (and at least a tick, for its grace notes).
void Reader::LayOutBar(std::int64_t line) {
    const double fill = BarFill(x_, line);
    partFill_ = fill;
    double& furthest = x_.BarFills[x_.CurrentBar];
    furthest = std::max(furthest, fill);
    if (x_.TimeSignatureSeen || x_.DivisionFactor <= 0) return;
    const double length = std::max({signatures_->At(x_.CurrentBar), fill, 1.0});
    x_.BarLength = length;
    x_.BarLengthUsable = length <= kMaxGridTick && RoundHalfEven(length) >= 1;
    if (x_.BarLengthUsable && length > x_.MaxBarLength) x_.MaxBarLength = length;
}

void Reader::ReadTime(std::int64_t line) {
    const double beats = Number(x_.Line(line + 1), kBeatsField).value_or(0);
    const double beatType = Number(x_.Line(line + 2), kBeatTypeField).value_or(0);
    x_.TimeSignatureSeen = true;
    x_.BarLengthUsable = false;
    if (x_.DivisionFactor <= 0) return;  // the notes are refused for their divisions
    if (!(beats > 0) || !(beatType > 0)) {
        Report(Limit::TimeSignature, "Bar " + BarText() +
                                         ": a time signature without beats or beat type; notes are skipped "
                                         "until the next time signature");
        return;
    }
    const double length = 4 * x_.Divisions * beats * x_.DivisionFactor / beatType;
    if (!std::isfinite(length) || length > kMaxGridTick || RoundHalfEven(length) < 1) {
        Report(Limit::LongBar, "Bar " + BarText() + " is " + ShortestDecimal(length) +
                                   " grid units long, outside 1 to 3780; notes are skipped until the next "
                                   "time signature");
        return;
    }
    x_.BarLength = length;
    x_.BarLengthUsable = true;
    if (x_.BarLength > x_.MaxBarLength) x_.MaxBarLength = x_.BarLength;
}

bool Reader::GridsUsable() {
    return x_.CurrentBar >= 0 && x_.CurrentBar <= kMaxBar && x_.DivisionFactor > 0 && x_.BarLengthUsable;
}

void Reader::ReadTempo(std::string_view text, double position) {
    const double written = Number(text, kTempoField).value_or(0);
    if (!(written > 0)) return;  // no tempo: the one in force goes on
    const double perMinute = std::clamp(written, kSlowestTempo, kFastestTempo);
    if (perMinute != written)
        Report(Limit::Tempo, "Bar " + BarText() + ": a tempo of " + ShortestDecimal(written) +
                                 " crotchets a minute is outside 10 to 1000 and is read as " +
                                 ShortestDecimal(perMinute));
    x_.TempoMarks.try_emplace({x_.CurrentBar, position}, perMinute);
}

void Reader::ReadForward(std::int64_t line) {
    x_.BarPosition += x_.PendingDuration;
    const double length = Number(x_.Line(line + 1), kDurationField).value_or(0) * x_.DivisionFactor;
    if (GridsUsable() && x_.BarPosition + length <= x_.BarLength) StoreRest(length);
    x_.BarPosition += length;
    x_.PendingDuration = 0;
}

void Reader::ReadBackup(std::int64_t line) {
    x_.BarPosition += x_.PendingDuration;
    const double length = Number(x_.Line(line + 1), kDurationField).value_or(0) * x_.DivisionFactor;
    // The backup is taken to lead to the bar's start: what follows the voice that ended
    // early is a rest up to the bar's end.
    if (GridsUsable() && length < x_.BarLength) StoreRest(x_.BarLength - length);
    x_.BarPosition -= length;
    x_.PendingDuration = 0;
    if (x_.BarPosition < 0) x_.BarPosition = 0;
}

void Reader::StoreRest(double duration) {
    if (x_.CurrentVoice < 0 || x_.CurrentVoice > kMaxCodedVoice) return;
    Store(x_.ImportHand, kRestCode, x_.CurrentVoice, x_.BarPosition, duration, false);
}

// The end cell of what starts at start in the current bar, which may lie in a later bar: an
// end on the bar line falls on tick 0 of the next bar.
std::optional<GridEnd> Reader::EndOf(double start, double duration) const {
    const double endPosition = start + duration;
    const std::int64_t barLength = RoundHalfEven(x_.BarLength);
    if (!(std::isfinite(endPosition) && endPosition >= 0 && endPosition < kFarPosition && barLength >= 1))
        return std::nullopt;
    const std::int64_t end = RoundHalfEven(endPosition);
    return GridEnd{x_.CurrentBar + end / barLength, end % barLength};
}

void AddCode(std::string& codes, std::string_view code, bool append) {
    if (append)
        codes += code;
    else
        codes.insert(0, code);
}

// Takes one code out of a cell's codes: the last one for codes that were appended, else the first.
void RemoveCode(std::string& codes, std::string_view code, bool append) {
    std::size_t found = std::string::npos;
    for (std::size_t k = 0; k + code.size() <= codes.size(); k += 3) {
        if (std::string_view(codes).substr(k, code.size()) != code) continue;
        found = k;
        if (!append) break;
    }
    if (found != std::string::npos) codes.erase(found, code.size());
}

// A code starts at start and ends in its end cell; gives that cell when it holds the code.
std::optional<GridEnd> Reader::Store(int hand, std::string_view code, std::int64_t voice, double start,
                                     double duration, bool append) {
    if (!std::isfinite(start) || start < 0 || start > kMaxGridTick) return std::nullopt;
    GridCell* on = x_.grids.Cell(hand, x_.CurrentBar, RoundHalfEven(start));
    if (on == nullptr) return std::nullopt;
    const std::optional<GridEnd> end = EndOf(start, duration);
    GridCell* off = end ? x_.grids.Cell(hand, end->bar, end->tick) : nullptr;
    AddCode(on->notesOn, code, append);
    AddCode(on->voices, std::to_string(-10 - voice), append);
    if (off == nullptr) return std::nullopt;
    AddCode(off->notesOff, code, append);
    return end;
}

std::int64_t Reader::ReadNote(std::int64_t line) {
    StartNote(line);
    const WrittenNote note = ReadNoteLines(line);
    MusicXmlCounts& counts = result_.counts;
    counts.notes += 1;
    const bool rest = note.IsRest();
    if (rest) counts.rests += 1;
    const std::string written = note.WrittenCode();
    const int hand = StrikingHand(note, written, rest);
    if (hand < 0) return note.last;
    x_.ImportHand = hand;

    const std::int64_t voice = x_.CurrentVoice;
    const std::string code = rest ? std::string(kRestCode) : SoundingCode(written);
    if (!rest && tieStop_ && ContinuesTie(code)) {
        counts.tieEnds += 1;
    } else if (const std::optional<GridEnd> end = StoreNote(hand, code, voice, rest); end && tieStart_ && !rest) {
        OpenTieAt(code, hand, *end, voice == 1 || voice == 3);
    }
    x_.CurrentVoice = 0;
    return note.last;
}

// The pitch the note sounds at, its part's transposition applied; a key no code can name gives
// a text that is no pitch code.
std::string Reader::SoundingCode(const std::string& written) const {
    if (x_.Transposition == 0 || !IsPitchCode(written)) return written;
    const int key = PitchCodeToNote(written) + x_.Transposition;
    return key < 12 || key > 127 ? std::string("?") : NoteToPitchCode(key);
}

// Where a note ending in cell end of the current bar ends in time: a bar its part leaves
// short (a pickup) ends where its contents end, and the next bar begins there.
GridEnd Reader::TimePlace(GridEnd end) const {
    const std::int64_t fill = RoundHalfEven(partFill_);
    if (end.bar == x_.CurrentBar && fill >= 1 && end.tick >= fill) return {end.bar + 1, end.tick - fill};
    return end;
}

void Reader::OpenTieAt(const std::string& code, int hand, GridEnd cell, bool append) {
    openTies_[{code, TimePlace(cell)}] = OpenTie{hand, cell, append};
}

// A tie end continues the tied note of its pitch, in its part, that ends exactly where it
// starts: that note sounds on to the tie end's own end (and on again, when it starts a tie).
bool Reader::ContinuesTie(const std::string& code) {
    const GridEnd onset{x_.CurrentBar, RoundHalfEven(x_.BarPosition)};
    const auto it = openTies_.find({code, onset});
    if (it == openTies_.end()) return false;
    const OpenTie tie = it->second;
    openTies_.erase(it);
    RemoveCode(x_.grids.Cell(tie.hand, tie.cell.bar, tie.cell.tick)->notesOff, code, tie.append);
    const std::optional<GridEnd> end = EndOf(x_.BarPosition, x_.PendingDuration);
    GridCell* off = end ? x_.grids.Cell(tie.hand, end->bar, end->tick) : nullptr;
    if (off == nullptr) return true;
    AddCode(off->notesOff, code, tie.append);
    if (tieStart_) OpenTieAt(code, tie.hand, *end, tie.append);
    return true;
}

// A note that is no chord note starts a new onset after the duration before it.
void Reader::StartNote(std::int64_t line) {
    const bool chord = x_.LineHas(line + 1, "<chord");
    if (!chord) x_.BarPosition += x_.PendingDuration;
    x_.PendingDuration = 0;
    tieStart_ = false;
    tieStop_ = false;
    // A note written to sound at no volume is no key to strike.
    const std::optional<double> dynamics = Number(x_.Line(line), kDynamicsField);
    silent_ = dynamics && !(*dynamics > 0);
}

// The note's fields from its first line to its "</note>"; its duration, voice and tie flags go
// to the reading state.
WrittenNote Reader::ReadNoteLines(std::int64_t line) {
    WrittenNote note;
    const std::int64_t count = x_.LineCount();
    std::int64_t k = line;
    for (; k <= count; ++k) {
        const std::string_view text = x_.Line(k);
        const TagBits tags = x_.Tags(k);
        if ((tags & kClosesN) && Has(text, "</note>")) break;
        if (tags & Tag('s'))
            if (const auto at = text.find("<step>"); at != std::string_view::npos)
                note.letter = std::string(RestOfLine(text, at + 6).substr(0, 1));
        // Each field's text is found once: finding it is what tells the line holds the field.
        if (tags & Tag('a'))
            if (const auto field = FieldText(text, kAlterField)) ReadPitchNumber(*field, kAlterField, note.alteration, note);
        if (tags & Tag('o'))
            if (const auto field = FieldText(text, kOctaveField)) ReadPitchNumber(*field, kOctaveField, note.octave, note);
        if ((tags & Tag('r')) && Has(text, "<rest")) {
            note.letter = std::string("G");
            note.alteration = 0;
            note.octave = 0;
            note.pitchRefused = false;
        }
        if (tags & Tag('d'))
            if (const auto field = FieldText(text, kDurationField))
                x_.PendingDuration = Value(*field, kDurationField).value_or(0) * x_.DivisionFactor;
        if (tags & Tag('v'))
            if (const auto field = FieldText(text, kVoiceField))
                if (const std::optional<double> voice = Value(*field, kVoiceField))
                    x_.CurrentVoice = static_cast<std::int64_t>(*voice) + x_.VoiceOffset;
        if ((tags & Tag('g')) && Has(text, "<grace")) note.grace = true;
        const bool tie = (tags & Tag('t')) && Has(text, "<tie");
        if (tie && Has(text, "stop")) tieStop_ = true;
        if (tie && Has(text, "start")) tieStart_ = true;
    }
    note.last = std::min(k, count);
    return note;
}

// An alter or octave of the note, from its text; one that is refused leaves the note without a
// pitch.
void Reader::ReadPitchNumber(std::string_view text, const NumberField& field, double& value, WrittenNote& note) {
    if (const std::optional<double> read = Value(text, field))
        value = *read;
    else
        note.pitchRefused = true;
}

// False, told and counted, when the note's bar cannot place it: a bar outside the piece, no
// divisions or bar length yet, or a note running past the bar's end.
bool Reader::BarTakesNote(bool rest) {
    MusicXmlCounts& counts = result_.counts;
    if (x_.CurrentBar < 0 || x_.CurrentBar > kMaxBar) {
        Report(Limit::BarNumber, "Bar " + BarText() + " is outside bars 0 to 2000: its notes are skipped");
        if (!rest) counts.refused += 1;
        return false;
    }
    if (x_.DivisionFactor <= 0) {
        Report(Limit::Divisions, "No usable <divisions> before bar " + BarText() + ": its notes are skipped");
        if (!rest) counts.refused += 1;
        return false;
    }
    if (!x_.BarLengthUsable) {
        if (!rest) counts.refused += 1;
        return false;
    }
    if (!(x_.BarPosition >= 0 && x_.PendingDuration >= 0 && x_.BarPosition + x_.PendingDuration <= x_.BarLength)) {
        Append("en el compàs" + BarText() + " hi ha més notes");
        Append(kLineBreak);
        if (!rest) counts.unfit += 1;
        return false;
    }
    return true;
}

// The hand whose voices hold the note; -1, told and counted, when the note is not struck (its
// bar cannot take it, it is a grace or silent note, its voice is out of range or in no hand).
int Reader::StrikingHand(const WrittenNote& note, std::string_view written, bool rest) {
    MusicXmlCounts& counts = result_.counts;
    if (!BarTakesNote(rest)) return -1;
    if (note.grace || silent_) {
        if (!rest) (note.grace ? counts.grace : counts.silent) += 1;
        return -1;
    }
    const std::int64_t voice = x_.CurrentVoice;
    if (voice < 0 || voice > kMaxCodedVoice) {
        Report(Limit::Voice, "Voice " + std::to_string(voice) + " is outside voices 0 to 89: its notes are skipped");
        if (!rest) counts.refused += 1;
        return -1;
    }
    if (voice > x_.VoiceCount) x_.VoiceCount = static_cast<int>(voice);
    if (!rest && voice >= 1) {
        VoiceFacts& facts = FactsOfVoice(result_.score.Voices, static_cast<int>(voice));
        if (const auto named = facts.notes == 0 ? partNames_.find(part_) : partNames_.end(); named != partNames_.end()) {
            facts.name = named->second.name;
            facts.instrument = named->second.instrument;
        }
        facts.CountNote(PitchCodeToNote(written));
    }
    int hand = -1;
    if (left_.Holds(voice)) hand = kLeftHand;
    if (right_.Holds(voice)) hand = kRightHand;
    if (hand < 0 && !rest) counts.otherHand += 1;
    return hand;
}

// Enters a struck note in its hand's grid and counts it, or tells why it cannot be. Gives the
// cell where it ends when it was stored.
std::optional<GridEnd> Reader::StoreNote(int hand, const std::string& code, std::int64_t voice, bool rest) {
    MusicXmlCounts& counts = result_.counts;
    if (!IsPitchCode(code)) {
        Report(Limit::Pitch, "Bar " + BarText() + ": a note without a valid pitch (step, alter or octave) is skipped");
        if (!rest) counts.refused += 1;
        return std::nullopt;
    }
    const std::optional<GridEnd> end = Store(hand, code, voice, x_.BarPosition, x_.PendingDuration, voice == 1 || voice == 3);
    if (rest) return end;
    const int key = PitchCodeToNote(code);
    if (key < kLowestKey || key > kHighestKey) {
        counts.outOfRange += 1;
        Report(Limit::KeyRange, "Bar " + BarText() +
                                    ": notes below A0 or above E8 are outside the keys a piece holds and are "
                                    "left out");
    } else {
        counts.stored += 1;
    }
    return end;
}

void AppendLine(MusicXmlResult& result, const std::string& text) {
    result.report += text;
    result.report += kLineBreak;
}

}  // namespace

void ScanMusicXml(MusicXmlImport& x, const MusicXmlOptions& options, MusicXmlResult& result) {
    Reader reader(x, options, result);
    reader.Scan();
}

void BuildMusicXmlScore(const MusicXmlImport& x, const MusicXmlOptions& options, MusicXmlResult& result) {
    ScoreModel& score = result.score;
    // The slot pass, then pitch order, then the bar-start releases, which rely on the
    // sorted texts having lost their rest codes.
    int lastBar = static_cast<int>(std::clamp<std::int64_t>(x.CurrentBar, 0, kMaxBar));
    std::array<SlotPlaces, 2> places;
    const int built0 = BuildGridSlots(score, x.grids, kRightHand, lastBar, x.MaxBarLength, &places[0]);
    const int built1 = BuildGridSlots(score, x.grids, kLeftHand, lastBar, x.MaxBarLength, &places[1]);
    if (std::min(built0, built1) < lastBar) {
        lastBar = std::max(0, std::min(built0, built1));
        AppendLine(result, "Bar " + std::to_string(lastBar + 1) +
                               " would begin after slot 32767: the piece is read up to bar " + std::to_string(lastBar));
    }
    // Releases are counted apart from presses and can outrun them near the end of a piece; a
    // bar's first release beyond the last press would put a jump past the played range.
    for (int hand = 0; hand < 2; ++hand) {
        const int limit = score.SlotCount[static_cast<std::size_t>(hand)] + 1;
        for (int bar = 0; bar <= lastBar; ++bar)
            if (score.BarFirstSlot(hand, kKindOff, bar) > limit) score.SetBarFirstSlot(hand, kKindOff, bar, limit);
    }
    for (int hand = 0; hand < 2; ++hand)
        for (int slot = 1; slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot)
            SortSlotPitches(score, hand, slot);
    for (int hand = 0; hand < 2; ++hand)
        FlushHeldNotes(score, hand, score.SlotCount[static_cast<std::size_t>(hand)]);

    const GridClock clock(x.BarGridLengths, x.TempoMarks, x.MaxDivisions, lastBar);
    result.times = GridSlotTimes(places, clock);
    result.marks = MusicXmlScoreMarks(x, clock, lastBar);
    PutGridBarsAndBeats(clock, x.BarGridLengths, result.marks.meters, x.MaxDivisions, lastBar, result.times);
    score.LastBar = lastBar;
    score.VoiceCount = x.VoiceCount;
    result.status = "MusicXML File: " + options.fileName;
    AppendLine(result, "No. of voices:" + std::to_string(x.VoiceCount));
    AppendLine(result, "Measures:" + std::to_string(lastBar));
}

MusicXmlResult ReadMusicXml(const std::vector<std::string>& lines, const MusicXmlOptions& options) {
    MusicXmlResult result;
    MusicXmlImport x(lines);
    ScanMusicXml(x, options, result);
    BuildMusicXmlScore(x, options, result);
    return result;
}

MusicXmlResult ReadMusicXmlLines(LineIndex lines, const MusicXmlOptions& options) {
    MusicXmlResult result;
    MusicXmlImport x(std::move(lines));
    ScanMusicXml(x, options, result);
    BuildMusicXmlScore(x, options, result);
    return result;
}

}  // namespace tap
