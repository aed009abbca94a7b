/*
 * Measures MusicXML bars in grid ticks. BarFill walks the lines of one bar and tracks where each
 * voice stands, and it rescales durations whenever a bar gives new divisions. ScoreSignatures
 * collects the time signatures per part during a pass over the file. Finish turns them into
 * lengths once the largest divisions are known, and only after that can At answer. BarTimeLengths
 * joins the fills with the signature lengths into one length per bar.
 */
#include "import/musicxml/BarLengths.h"

#include <algorithm>
#include <cmath>

#include "import/musicxml/BarNumbers.h"

namespace tap {
namespace {

// The tags a bar's fill is read from: its end, divisions, sounds, notes, durations, forwards
// and backups.
constexpr TagBits kFillTags = kClosesM | Tag('d') | Tag('s') | Tag('n') | Tag('f') | Tag('b');

// A length or position read from the file, in grid ticks; 0 for what is no length.
double GridLength(std::string_view text, const NumberField& field, double factor) {
    // A value that is not finite or not positive counts as no length, so a factor of 0 also makes
    // every duration 0.
    const double value = NumberAfter(text, field) * factor;
    return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

double BarFill(const MusicXmlImport& x, std::int64_t line,
               const std::function<void(std::string_view, double)>& onSound) {
    double position = 0;
    double pending = 0;
    double furthest = 0;
    // The divisions may be given inside the bar itself, as the first bar of a part gives them.
    double factor = x.DivisionFactor;
    // pending holds the duration of the note last read. The next <note> adds it to position unless
    // that note is a chord member, which starts where the note before it started.
    for (std::int64_t j = line + 1; j <= x.LineCount(); ++j) {
        const std::string_view text = x.Line(j);
        // A line without the start of any tag looked for below changes nothing.
        const TagBits tags = x.Tags(j);
        if (!(tags & kFillTags)) continue;
        if ((tags & kClosesM) && EndsBar(text)) break;
        if ((tags & kDiOrTim) && text.find("<divisions>") != std::string_view::npos) {
            const double divisions = NumberAfter(text, kDivisionsField);
            // Converts file divisions to grid ticks. With MaxDivisions 12 and divisions 4, factor
            // is 3, so a duration of 2 becomes 6 ticks. Divisions that are not positive give
            // factor 0.
            factor = divisions > 0 && x.MaxDivisions > 0 ? x.MaxDivisions / divisions : 0;
        } else if (onSound && (tags & Tag('s')) && text.find("<sound") != std::string_view::npos) {
            onSound(text, position + pending);
        } else if ((tags & Tag('n')) && HasElementStart(text, "<note")) {
            if (!x.LineHas(j + 1, "<chord")) position += pending;
            pending = 0;
        } else if ((tags & Tag('d')) && text.find("<duration>") != std::string_view::npos) {
            pending = GridLength(text, kDurationField, factor);
        } else if ((tags & Tag('f')) && text.find("<forward>") != std::string_view::npos) {
            // The duration of a forward or backup sits on the next line, which is read here and
            // then skipped.
            position += pending + GridLength(x.Line(j + 1), kDurationField, factor);
            pending = 0;
            ++j;
        } else if ((tags & Tag('b')) && text.find("<backup>") != std::string_view::npos) {
            // A backup rewinds to the start of another voice and never goes before the bar's
            // start.
            position = std::max(0.0, position + pending - GridLength(x.Line(j + 1), kDurationField, factor));
            pending = 0;
            ++j;
        }
        // Counting position + pending lets the last note's duration reach the fill without another
        // note after it. Two notes of 4 ticks, a backup of 8 and a note of 8 ticks give 8.
        furthest = std::max(furthest, position + pending);
    }
    return furthest;
}

void ScoreSignatures::StartPart() {
    ++part_;
    // bar_ returns to 0, so a signature met before the part's first <measure> is filed under bar
    // 0.
    numbers_.StartPart();
    bar_ = 0;
}

void ScoreSignatures::StartBar(std::string_view line) { bar_ = numbers_.Next(BarNumbers::NumberText(line)); }

void ScoreSignatures::Time(double beats, double beatType) { written_.push_back({part_, bar_, beats, beatType}); }

void ScoreSignatures::Finish(int maxDivisions) {
    std::map<std::int64_t, double> part;
    for (std::size_t k = 0; k < written_.size(); ++k) {
        const Written& time = written_[k];
        // Divisions count per quarter note, so a bar of beats/beatType lasts 4 · maxDivisions ·
        // beats / beatType: 3/4 with 12 divisions gives 36. Lengths outside 1..kMaxGridTick are
        // dropped.
        const double length = 4 * maxDivisions * time.beats / time.beatType;
        if (std::isfinite(length) && length >= 1 && length <= kMaxGridTick) part[time.bar] = length;
        // Entries arrive in file order, so those of one part are adjacent. A part's map is closed
        // at its last entry, and a later signature for the same bar replaces an earlier one.
        if (k + 1 < written_.size() && written_[k + 1].part == time.part) continue;
        if (!part.empty()) parts_.push_back(std::move(part));
        part.clear();
    }
    written_ = {};
}

double ScoreSignatures::At(std::int64_t bar) const {
    for (const auto& part : parts_) {
        const auto after = part.upper_bound(bar);
        // upper_bound then one step back finds the latest signature at or before bar in this part.
        // A part with none there passes the question on to the next part.
        if (after != part.begin()) return std::prev(after)->second;
    }
    return 0;
}

std::map<std::int64_t, double> BarTimeLengths(const std::map<std::int64_t, double>& fills,
                                              const std::map<std::int64_t, double>& signatures) {
    std::map<std::int64_t, double> lengths;
    double before = 0;
    for (const auto& [bar, fill] : fills) {
        const auto signature = signatures.find(bar);
        // A filled bar keeps its fill. An empty bar takes its own signature, or else the length
        // before it. Fills {1:36, 2:0, 3:0} with signatures {2:48} give 36, 48, 48.
        before = fill > 0 ? fill : signature != signatures.end() ? signature->second : before;
        lengths[bar] = before;
    }
    return lengths;
}

}  // namespace tap
