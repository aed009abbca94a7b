#include "import/musicxml/MusicXmlScoreMarks.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "import/musicxml/BarNumbers.h"

namespace tap {
namespace {

bool Has(std::string_view text, std::string_view marker) { return text.find(marker) != std::string_view::npos; }

// One mark a bar: the first written in it, as a signature stands at the bar's start; the other
// staves of a part repeat it.
template <typename Mark>
void Add(std::vector<Mark>& marks, const Mark& mark) {
    if (marks.empty() || marks.back().bar < mark.bar) marks.push_back(mark);
}

}  // namespace

ScoreMarks MusicXmlScoreMarks(const MusicXmlImport& x, const GridClock& clock, int lastBar) {
    ScoreMarks marks;
    for (int bar = 0; bar <= lastBar + 1; ++bar) marks.barMs.push_back(clock.Ms(bar, 0));
    int bar = 0;
    BarNumbers numbers;  // the bars as the reader counts them: in the order of the file
    bool inPart = false;
    for (std::int64_t i = 1; i <= x.LineCount(); ++i) {
        const std::string_view text = x.Line(i);
        const TagBits tags = x.Tags(i);
        if ((tags & Tag('p')) && Has(text, "<part id")) {
            if (inPart) break;  // the first part's signatures stand for the piece
            inPart = true;
        }
        if (!inPart) continue;
        if ((tags & Tag('m')) && HasElementStart(text, "<measure"))
            bar = static_cast<int>(std::min<std::int64_t>(numbers.Next(BarNumbers::NumberText(text)), kMaxBar));
        if (!(tags & (Tag('f') | Tag('b')))) continue;
        if (const std::optional<double> fifths = FieldNumber(text, kFifthsField)) {
            const bool minor = Has(x.Line(i + 1), "<mode>minor") || Has(text, "<mode>minor");
            Add(marks.keys, KeyMark{bar, static_cast<int>(*fifths), minor});
        }
        if (Has(text, "<beats>")) {
            const double beats = NumberAfter(text, kBeatsField);
            const std::string_view typeLine = Has(text, "<beat-type>") ? text : x.Line(i + 1);
            const double beatType = NumberAfter(typeLine, kBeatTypeField);
            if (beats >= 1 && beats <= 99 && beatType >= 1 && beatType <= 64)
                Add(marks.meters, MeterMark{bar, static_cast<int>(beats), static_cast<int>(beatType)});
        }
    }
    return marks;
}

}  // namespace tap
