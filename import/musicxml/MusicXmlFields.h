#pragma once
// The numbers a MusicXML file gives, each read whole through the strict field rule
// (score/StrictNumber) with the range its use allows. A value that is no number, or lies outside
// its range, is no value: the reader tells it once, naming it, and goes on as if the field were
// not there; the helpers that read the same fields for lengths and marks pass over it alike.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "score/StrictNumber.h"

namespace tap {

struct NumberField {
    std::string_view marker;  // what the value follows on its line: "<duration>", "tempo=\""
    std::string_view name;    // how a message names it
    double low = 0;
    double high = 0;
    bool whole = false;       // a count: "4" or "4.0", never "4.5"
    bool sum = false;         // whole parts joined by "+" ("3+2" beats) give their sum
    int index = 0;            // its place in kNumberFieldCount, for telling it once
};

// Any amount a field can hold without being infinite, for the fields whose use clamps or ignores
// what is outside music (tempo, dynamics).
inline constexpr double kAnyAmount = 1e308;

inline constexpr NumberField kDivisionsField{"<divisions>", "<divisions>", 1, 32767, false, false, 0};
inline constexpr NumberField kDurationField{"<duration>", "<duration>", 0, 1e9, false, false, 1};
inline constexpr NumberField kAlterField{"<alter>", "<alter>", -2, 2, false, false, 2};
inline constexpr NumberField kOctaveField{"<octave>", "<octave>", 0, 9, true, false, 3};
inline constexpr NumberField kVoiceField{"<voice>", "<voice>", 0, 32767, true, false, 4};
inline constexpr NumberField kBeatsField{"<beats>", "<beats>", 1, 3780, true, true, 5};
inline constexpr NumberField kBeatTypeField{"<beat-type>", "<beat-type>", 1, 1024, true, false, 6};
inline constexpr NumberField kFifthsField{"<fifths>", "<fifths>", -7, 7, true, false, 7};
inline constexpr NumberField kChromaticField{"<chromatic>", "<chromatic>", -127, 127, false, false, 8};
inline constexpr NumberField kOctaveChangeField{"<octave-change>", "<octave-change>", -10, 10, true, false, 9};
inline constexpr NumberField kTempoField{"tempo=\"", "tempo", 0, kAnyAmount, false, false, 10};
inline constexpr NumberField kDynamicsField{"dynamics=\"", "dynamics", 0, kAnyAmount, false, false, 11};
inline constexpr int kNumberFieldCount = 12;

// The field's text on line: after its marker, up to the element's end tag ("<") or the
// attribute's closing quote, or to the end of the line without a carriage return there.
// Nothing when line lacks the marker. Read for every note: inline, and a line the normaliser
// wrote starts with its element, whose marker is found without a search.
inline std::optional<std::string_view> FieldText(std::string_view line, const NumberField& field) {
    const std::size_t at = line.starts_with(field.marker) ? 0 : line.find(field.marker);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + field.marker.size();
    const char end = field.marker.back() == '"' ? '"' : '<';
    std::size_t stop = start;
    while (stop < line.size() && line[stop] != end) ++stop;
    std::string_view text = line.substr(start, stop - start);
    if (stop == line.size() && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

// The field's value read from its text by the strict rule; false, with the message naming it,
// when it is refused.
bool ReadNumberFieldByRule(std::string_view text, const NumberField& field, double& value, std::string& error);

// The same, with plain digits in range (nearly every field a file writes) read here, inline, to
// the value the rule gives them.
inline bool ReadNumberField(std::string_view text, const NumberField& field, double& value, std::string& error) {
    if (const std::optional<double> plain = PlainDigitsValue(text); plain && *plain >= field.low && *plain <= field.high) {
        value = *plain;
        return true;
    }
    return ReadNumberFieldByRule(text, field, value, error);
}

// The field's value on line; nothing when line lacks it or its value is refused.
inline std::optional<double> FieldNumber(std::string_view line, const NumberField& field) {
    const std::optional<std::string_view> text = FieldText(line, field);
    if (!text) return std::nullopt;
    double value = 0;
    std::string error;
    if (!ReadNumberField(*text, field, value, error)) return std::nullopt;
    return value;
}

}  // namespace tap
