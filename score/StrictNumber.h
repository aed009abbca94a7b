#pragma once
// Numbers given whole, as a command-line option or a field that holds nothing else: the whole
// text must be one finite decimal number inside the range its use allows. Anything else is
// refused with a message that names the value and its range, never read as some other number
// ("nan" would compare false with every bound and slip through; "1e999" is infinite).
// A number a piece file gives in a field of its own (an element's text, an attribute's value) is
// read by the same rule, with what XML allows around it: blanks on either side and a "+" sign.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tap {

// A decimal number (sign, digits, point, exponent) within [low, high]. what names the value
// in the message ("--tempo"). False with the message in error otherwise.
bool ParseStrictNumber(std::string_view text, double low, double high, std::string_view what, double& value,
                       std::string& error);

// The same for a whole number: no point, no exponent.
bool ParseStrictInteger(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what,
                        std::int64_t& value, std::string& error);

// The value of a text of plain digits, as nearly every number a file gives is written, which
// every rule below reads to that same value; nothing for any other text. Inline: a reader meets
// several for every note.
inline std::optional<double> PlainDigitsValue(std::string_view text) {
    constexpr std::size_t kExactDigits = 15;  // held exactly by a double
    if (text.empty() || text.size() > kExactDigits) return std::nullopt;
    std::int64_t digits = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    return static_cast<double>(digits);
}

// A number a file gives as a field's whole text: blanks (space, tab, line ends) around it and a
// leading "+" are allowed, as XML schemas allow them ("+4", " 480 ", "-1.0"); the rest as
// ParseStrictNumber. what names the field in the message ("<octave>").
bool ParseFieldNumber(std::string_view text, double low, double high, std::string_view what, double& value,
                      std::string& error);

// The same for a field that counts: its value must be whole, though a file may write it with a
// point ("4.0"); "4.5" is refused.
bool ParseFieldInteger(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what,
                       std::int64_t& value, std::string& error);

}  // namespace tap
