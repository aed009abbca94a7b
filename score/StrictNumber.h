#pragma once
// Numbers given whole, as a command-line option or a field that holds nothing else: the whole
// text must be one finite decimal number inside the range its use allows. Anything else is
// refused with a message that names the value and its range, never read as some other number
// ("nan" would compare false with every bound and slip through; "1e999" is infinite).
// Numbers inside a piece's own text are read with LeadingNumber instead, as the formats say.
#include <cstdint>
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

}  // namespace tap
