#pragma once
// Number reading and writing shared by every reader and dialog: numbers typed by the player
// are read with LeadingNumber and shown with SignedNumberText. A piece file's own numbers are
// read whole instead (score/StrictNumber).
#include <cstdint>
#include <string>
#include <string_view>

namespace tap {

// The numeric value at the start of text: leading blanks skipped, an optional sign, digits,
// a decimal point and an exponent, read up to the first character that cannot continue the
// number; "&H" and "&O" introduce hexadecimal and octal digits. No number reads as 0.
double LeadingNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Values beyond the 64-bit range saturate.
std::int64_t RoundHalfEven(double value);

// Shortest decimal text that reads back as the same double ("15", "12.5", "-0.25").
std::string ShortestDecimal(double value);

// A blank before a non-negative number, a minus sign otherwise: 5 -> " 5", -5 -> "-5".
std::string SignedNumberText(double value);

// The range [low, high] as a clamp that also maps NaN to low; for values read from outside.
std::int64_t ClampToRange(double value, std::int64_t low, std::int64_t high);

}  // namespace tap
