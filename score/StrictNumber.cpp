#include "score/StrictNumber.h"

#include <charconv>
#include <cmath>

#include "score/NumberText.h"

namespace tap {
namespace {

// The value as the person or the file wrote it, within quotes, so that an empty or blank one shows.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string OutsideRange(std::string_view text, std::string_view what, std::string low, std::string high) {
    return std::string(what) + " " + Quoted(text) + " lies outside " + low + " to " + high;
}

// A bound as people write it: whole bounds in plain digits ("1000000000", not "1e+09").
std::string BoundText(double bound) {
    constexpr double kPlainDigits = 1e15;
    if (bound == std::trunc(bound) && bound > -kPlainDigits && bound < kPlainDigits)
        return std::to_string(static_cast<std::int64_t>(bound));
    return ShortestDecimal(bound);
}

// Reads digits as a whole decimal number; shown is what the message quotes.
bool ReadDecimal(std::string_view digits, std::string_view shown, double low, double high, std::string_view what,
                 double& value, std::string& error) {
    double parsed = 0;
    // from_chars reads "nan" and "inf" as numbers: both are refused here. A number too large
    // for a double is out of range, like "inf"; one too small to be told from 0 is too.
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), parsed, std::chars_format::general);
    const bool whole = result.ptr == digits.data() + digits.size();
    if (whole && (result.ec == std::errc::result_out_of_range || (result.ec == std::errc() && std::isinf(parsed)))) {
        error = OutsideRange(shown, what, BoundText(low), BoundText(high));
        return false;
    }
    if (result.ec != std::errc() || !whole || std::isnan(parsed)) {
        error = std::string(what) + " " + Quoted(shown) + " is not a number";
        return false;
    }
    if (parsed < low || parsed > high) {
        error = OutsideRange(shown, what, BoundText(low), BoundText(high));
        return false;
    }
    value = parsed;
    return true;
}

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A field's text without the blanks around it and without a "+" before its digits.
std::string_view FieldDigits(std::string_view text) {
    while (!text.empty() && IsXmlBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlBlank(text.back())) text.remove_suffix(1);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

bool ParseStrictNumber(std::string_view text, double low, double high, std::string_view what, double& value,
                       std::string& error) {
    return ReadDecimal(text, text, low, high, what, value, error);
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

bool ParseFieldNumber(std::string_view text, double low, double high, std::string_view what, double& value,
                      std::string& error) {
    // Most fields are a few plain digits: read without the general conversion, to the same value.
    if (const std::optional<double> plain = PlainDigitsValue(text); plain && *plain >= low && *plain <= high) {
        value = *plain;
        return true;
    }
    return ReadDecimal(FieldDigits(text), text, low, high, what, value, error);
}

bool ParseFieldInteger(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what,
                       std::int64_t& value, std::string& error) {
    double parsed = 0;
    if (!ParseFieldNumber(text, static_cast<double>(low), static_cast<double>(high), what, parsed, error))
        return false;
    if (parsed != std::trunc(parsed)) {
        error = std::string(what) + " " + Quoted(text) + " is not a whole number";
        return false;
    }
    value = static_cast<std::int64_t>(parsed);
    return true;
}

}  // namespace tap
