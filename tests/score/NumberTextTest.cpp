/*
 * Tests of the number helpers. LeadingNumber reads a number at the start of a text, with &H and &O
 * prefixes for hexadecimal and octal, and gives 0 when nothing reads. RoundHalfEven rounds ties to
 * the even neighbour, saturates and maps NaN to 0. The file also covers the signed and shortest
 * text forms, and ClampToRange.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "score/NumberText.h"

namespace tap {
namespace {

struct LeadingCase {
    const char* text;
    double expected;
};

// A dangling exponent is left off, so "3e" reads 3. "&o8" gives 0 because 8 is no octal digit. A
// blank after the sign ends the number, so "- 5" gives 0. A comma is no decimal point, so "1,5"
// gives 1.
TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
    const LeadingCase cases[] = {
        {"", 0},           {"abc", 0},          {"  12", 12},        {"12abc", 12},
        {"-5", -5},        {"+7", 7},           {"3.25x", 3.25},     {".5", 0.5},
        {"1e3", 1000},     {"2E-2", 0.02},      {"3e", 3},           {"4e+", 4},
        {"480</divisions>", 480},               {"12\" width", 12},  {"&H1F", 31},
        {"&hff", 255},     {"&O17", 15},        {"&o8", 0},          {"&X1", 0},
        {"12-24", 12},     {"-", 0},            {".", 0},            {"- 5", 0},
        {"\t9", 9},        {"1.2.3", 1.2},      {"007", 7},          {"1,5", 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

// An exponent past the double range overflows to infinity and one below it underflows to 0.
TEST(LeadingNumber, HugeNumbersReadAsInfinityNotAsGarbage) {
    EXPECT_TRUE(std::isinf(LeadingNumber("1e999")));
    EXPECT_EQ(LeadingNumber("1e-999"), 0);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, std::int64_t> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2},
                                                     {2.4, 2}, {2.6, 3}, {-0.4, 0},  {7, 7}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
    // Past the int64 range the result saturates at its maximum. NaN, which has no neighbour, gives
    // 0.
    EXPECT_EQ(RoundHalfEven(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundHalfEven(NAN), 0);
}

TEST(NumberTexts, SignedAndShortestForms) {
    // A blank stands where a minus sign would be, so positive and negative values take the same
    // width.
    EXPECT_EQ(SignedNumberText(5), " 5");
    EXPECT_EQ(SignedNumberText(-5), "-5");
    EXPECT_EQ(SignedNumberText(0), " 0");
    EXPECT_EQ(SignedNumberText(120), " 120");
    EXPECT_EQ(SignedNumberText(2.5), " 2.5");
    EXPECT_EQ(ShortestDecimal(15), "15");
    EXPECT_EQ(ShortestDecimal(12.5), "12.5");
    EXPECT_EQ(ShortestDecimal(0.1), "0.1");
    EXPECT_EQ(ShortestDecimal(-0.0), "0");
}

TEST(ClampToRange, KeepsOutsideValuesWithinTheTable) {
    EXPECT_EQ(ClampToRange(-3, 0, 2000), 0);
    EXPECT_EQ(ClampToRange(2001, 0, 2000), 2000);
    EXPECT_EQ(ClampToRange(NAN, 0, 2000), 0);
    // NaN lands on the range's low end, and the fractional value comes back as a whole number.
    EXPECT_EQ(ClampToRange(12.5, 0, 2000), 12);
}

}  // namespace
}  // namespace tap
