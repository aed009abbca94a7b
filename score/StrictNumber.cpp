#include "score/StrictNumber.h"

#include <charconv>
#include <cmath>

#include "score/NumberText.h"

namespace tap {
namespace {

// The value as the person wrote it, within quotes, so that an empty or blank one shows.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string OutsideRange(std::string_view text, std::string_view what, std::string low, std::string high) {
    return std::string(what) + " " + Quoted(text) + " lies outside " + low + " to " + high;
}

}  // namespace

bool ParseStrictNumber(std::string_view text, double low, double high, std::string_view what, double& value,
                       std::string& error) {
    double parsed = 0;
    // from_chars reads "nan" and "inf" as numbers: both are refused here. A number too large
    // for a double is out of range, like "inf"; one too small to be told from 0 is too.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    const bool whole = result.ptr == text.data() + text.size();
    if (whole && (result.ec == std::errc::result_out_of_range || (result.ec == std::errc() && std::isinf(parsed)))) {
        error = OutsideRange(text, what, ShortestDecimal(low), ShortestDecimal(high));
        return false;
    }
    if (result.ec != std::errc() || !whole || std::isnan(parsed)) {
        error = std::string(what) + " " + Quoted(text) + " is not a number";
        return false;
    }
    if (parsed < low || parsed > high) {
        error = OutsideRange(text, what, ShortestDecimal(low), ShortestDecimal(high));
        return false;
    }
    value = parsed;
    return true;
}

bool ParseStrictInteger(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what,
                        std::int64_t& value, std::string& error) {
    std::int64_t parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    const bool whole = result.ptr == text.data() + text.size();
    if (result.ec == std::errc::result_out_of_range && whole) {
        error = OutsideRange(text, what, std::to_string(low), std::to_string(high));
        return false;
    }
    if (result.ec != std::errc() || !whole) {
        error = std::string(what) + " " + Quoted(text) + " is not a whole number";
        return false;
    }
    if (parsed < low || parsed > high) {
        error = OutsideRange(text, what, std::to_string(low), std::to_string(high));
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace tap
