#pragma once
// The numbers a MusicXML file gives, each read whole through the strict field rule
// (score/StrictNumber) with the range its use allows. A value that is no number, or lies outside
// its range, is no value: the reader tells it once, naming it, and goes on as if the field were
// not there; the helpers that read the same fields for lengths and marks pass over it alike.
#include <optional>
#include <string>
#include <string_view>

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
// Nothing when line lacks the marker.
std::optional<std::string_view> FieldText(std::string_view line, const NumberField& field);

// The field's value read from its text; false, with the message naming it, when it is refused.
bool ReadNumberField(std::string_view text, const NumberField& field, double& value, std::string& error);

// The field's value on line; nothing when line lacks it or its value is refused.
std::optional<double> FieldNumber(std::string_view line, const NumberField& field);

}  // namespace tap
