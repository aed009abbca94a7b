#include "import/musicxml/BarLengths.h"

#include <algorithm>
#include <cmath>

#include "import/musicxml/BarNumbers.h"

namespace tap {
namespace {

// A length or position read from the file, in grid ticks; 0 for what is no length.
double GridLength(std::string_view text, const NumberField& field, double factor) {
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
    for (std::int64_t j = line + 1; j <= x.LineCount(); ++j) {
        const std::string_view text = x.Line(j);
        if (EndsBar(text)) break;
        if (text.find("<divisions>") != std::string_view::npos) {
            const double divisions = NumberAfter(text, kDivisionsField);
            factor = divisions > 0 && x.MaxDivisions > 0 ? x.MaxDivisions / divisions : 0;
        } else if (onSound && text.find("<sound") != std::string_view::npos) {
            onSound(text, position + pending);
        } else if (HasElementStart(text, "<note")) {
            if (!x.LineHas(j + 1, "<chord")) position += pending;
            pending = 0;
        } else if (text.find("<duration>") != std::string_view::npos) {
            pending = GridLength(text, kDurationField, factor);
        } else if (text.find("<forward>") != std::string_view::npos) {
            position += pending + GridLength(x.Line(j + 1), kDurationField, factor);
            pending = 0;
            ++j;
        } else if (text.find("<backup>") != std::string_view::npos) {
            position = std::max(0.0, position + pending - GridLength(x.Line(j + 1), kDurationField, factor));
            pending = 0;
            ++j;
        }
        furthest = std::max(furthest, position + pending);
    }
    return furthest;
}

ScoreSignatures::ScoreSignatures(const MusicXmlImport& x) {
    BarNumbers numbers;
    std::map<std::int64_t, double> part;
    std::int64_t bar = 0;
    auto endPart = [&] {
        if (!part.empty()) parts_.push_back(std::move(part));
        part.clear();
        numbers.StartPart();
        bar = 0;
    };
    for (std::int64_t i = 1; i <= x.LineCount(); ++i) {
        const std::string_view text = x.Line(i);
        if (text.find("<part id") != std::string_view::npos) endPart();
        if (HasElementStart(text, "<measure")) bar = numbers.Next(BarNumbers::NumberText(text));
        if (StartsTimeSignature(text)) {
            const double beats = NumberAfter(x.Line(i + 1), kBeatsField);
            const double beatType = NumberAfter(x.Line(i + 2), kBeatTypeField);
            const double length = 4 * x.MaxDivisions * beats / beatType;
            if (std::isfinite(length) && length >= 1 && length <= kMaxGridTick) part[bar] = length;
        }
    }
    endPart();
}

double ScoreSignatures::At(std::int64_t bar) const {
    for (const auto& part : parts_) {
        const auto after = part.upper_bound(bar);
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
        before = fill > 0 ? fill : signature != signatures.end() ? signature->second : before;
        lengths[bar] = before;
    }
    return lengths;
}

}  // namespace tap
