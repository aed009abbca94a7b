/*
 * Reads numbers typed as text, leniently, and writes doubles as the shortest decimal that reads
 * back the same. The rounding and clamping turn the values read into 64-bit integers, and
 * LeadingNumber never fails: anything unreadable gives 0.
 */
#include "score/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tap {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // 99 is above every radix used, so any other character ends the digit run in ReadRadixDigits.
    return 99;
}

// Adds up digits of the radix from pos until the first one outside it; no digits give 0, and a
// long run loses precision in the double rather than wrapping.
double ReadRadixDigits(std::string_view text, std::size_t pos, int radix) {
    double value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos]);
        if (digit >= radix) break;
        value = value * radix + digit;
    }
    return value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos + 1 < text.size() && text[pos] == '&') {
        const char kind = text[pos + 1];
        if (kind == 'H' || kind == 'h') return ReadRadixDigits(text, pos + 2, 16);
        if (kind == 'O' || kind == 'o') return ReadRadixDigits(text, pos + 2, 8);
        // An "&" followed by any other letter is not a number.
        return 0;
    }
    // Collect the longest prefix that forms a decimal number, then convert it in one go so the
    // result is the correctly rounded double of what was written.
    const std::size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t mantissaStart = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
    }
    // A lone "." with no digit on either side has no digits, so "." and "-." read as 0, while "5."
    // and ".5" are numbers.
    const bool hasDigits = pos > mantissaStart && !(pos == mantissaStart + 1 && text[mantissaStart] == '.');
    if (!hasDigits) return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        // An exponent mark without digits after it, as in "2e" or "2e+", is left out, so "2e"
        // reads as 2.
        if (exp < text.size() && IsDigit(text[exp])) {
            while (exp < text.size() && IsDigit(text[exp])) ++exp;
            pos = exp;
        }
    }
    std::string number(text.substr(start, pos - start));
    // std::from_chars accepts no leading plus sign, so it is removed.
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero; callers range-check what they use.
        return std::strtod(number.c_str(), nullptr);
    }
    return value;
}

std::int64_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // 9.2e18 lies just below 2^63 (about 9.22e18), so every value that reaches the cast fits an
    // int64_t.
    constexpr double kMax = 9.2e18;
    if (value >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::nearbyint(value));  // default mode: to nearest, ties to even
}

std::string ShortestDecimal(double value) {
    if (value == 0) return "0";  // also for -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string SignedNumberText(double value) {
    std::string text = ShortestDecimal(value);
    // 12.5 gives " 12.5", -0.25 stays "-0.25", and zero, even -0, gives " 0".
    if (text[0] != '-') text.insert(0, 1, ' ');
    return text;
}

std::int64_t ClampToRange(double value, std::int64_t low, std::int64_t high) {
    // NaN fails every comparison, so it is tested first and sent to low; a value inside the range
    // is rounded, 2.5 to 2.
    if (std::isnan(value) || value < static_cast<double>(low)) return low;
    if (value > static_cast<double>(high)) return high;
    return RoundHalfEven(value);
}

}  // namespace tap
