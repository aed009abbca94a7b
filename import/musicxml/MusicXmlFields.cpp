/*
 * Reads a field's text as a number under its NumberField rule. Fields that are not whole go to
 * ParseFieldNumber, and whole ones to ParseFieldInteger within the field's range. Whole fields
 * marked as sums that contain a joining "+" are read part by part and totalled. Every refusal
 * leaves its message, naming the field, in error.
 */
#include "import/musicxml/MusicXmlFields.h"

#include <cstdint>

#include "score/StrictNumber.h"

namespace tap {
namespace {

// Whether text holds whole parts joined by "+", past a sign it may begin with.
bool IsSum(std::string_view text) {
    // A "+" in the first non-blank position is a sign, so the search starts after it. "+3" is not
    // a sum, "3+2" is, and blank text is none.
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text.find('+', first + 1) != std::string_view::npos;
}

// "3+2": each part a count of at least 1, their sum within the field's range.
bool ReadSum(std::string_view text, const NumberField& field, double& value, std::string& error) {
    const std::string named = std::string(field.name) + " \"" + std::string(text) + "\"";
    const auto high = static_cast<std::int64_t>(field.high);
    std::int64_t total = 0;
    for (std::size_t from = 0;;) {
        const auto plus = text.find('+', from);
        std::int64_t count = 0;
        std::string partError;
        const std::size_t length = plus == std::string_view::npos ? std::string_view::npos : plus - from;
        // Each part is a count from 1 to the field's high. An empty part, as in "3++2" or "3+",
        // refuses the whole text, and the part's own message is dropped for one naming the full
        // text.
        if (!ParseFieldInteger(text.substr(from, length), 1, high, field.name, count, partError)) {
            error = named + " is not a number";
            return false;
        }
        total += count;
        if (plus == std::string_view::npos) break;
        from = plus + 1;
    }
    // The range is checked on the total only: "3+2" gives 5, which must then lie within low..high.
    if (total < field.low || total > field.high) {
        error = named + " lies outside " + std::to_string(static_cast<std::int64_t>(field.low)) + " to " +
                std::to_string(high);
        return false;
    }
    value = static_cast<double>(total);
    return true;
}

}  // namespace

bool ReadNumberFieldByRule(std::string_view text, const NumberField& field, double& value, std::string& error) {
    // Fields that are not whole never reach the sum rule.
    if (!field.whole) return ParseFieldNumber(text, field.low, field.high, field.name, value, error);
    if (field.sum && IsSum(text)) return ReadSum(text, field, value, error);
    std::int64_t count = 0;
    if (!ParseFieldInteger(text, static_cast<std::int64_t>(field.low), static_cast<std::int64_t>(field.high), field.name,
                           count, error))
        return false;
    value = static_cast<double>(count);
    return true;
}

}  // namespace tap
