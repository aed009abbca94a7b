/*
 * Tests of the strict parsers. ParseStrictInteger and ParseStrictNumber read command-line values;
 * ParseFieldInteger and ParseFieldNumber read piece-file fields. Each takes the text, a range, a
 * name for its message, an output variable and an error string. It accepts only when the text
 * reads as a number within the range. A refusal names the value and quotes the text, then says "is
 * not a number", "is not a whole number" or "lies outside lo to hi", and leaves the variable as it
 * was.
 */
#include "score/StrictNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace tap {
namespace {

struct StrictCase {
    const char* text;
    bool whole;          // read as a whole number (range 0..2000) or a number (range 25..200)
    bool accepted;
    double value;        // when accepted
    const char* says;    // a part of the message when refused
};

class StrictNumbers : public ::testing::TestWithParam<StrictCase> {};

// Both outputs start at -1, so a refusal that wrote to the variable would show.
TEST_P(StrictNumbers, AreReadWholeOrRefusedWithTheValueNamed) {
    const StrictCase& c = GetParam();
    std::string error;
    bool ok = false;
    double value = -1;
    if (c.whole) {
        std::int64_t bar = -1;
        ok = ParseStrictInteger(c.text, 0, 2000, "--from", bar, error);
        // The integer result is widened so both branches are compared as one double value.
        value = static_cast<double>(bar);
    } else {
        ok = ParseStrictNumber(c.text, 25, 200, "--tempo", value, error);
    }
    EXPECT_EQ(ok, c.accepted) << error;
    if (c.accepted) {
        EXPECT_EQ(value, c.value);
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_EQ(value, -1.0) << "a refused value leaves the variable alone";
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// "nan" is not a number, but "inf" and an overflowing "1e999" are numbers outside the range.
// Leading blanks, "%", a 0x prefix and an empty text are refused. For whole numbers, "1e3" is
// refused as not whole even though it equals 1000, so only plain digits pass. A 20-digit value is
// refused as out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, StrictNumbers,
    ::testing::Values(StrictCase{"100", false, true, 100, ""}, StrictCase{"25", false, true, 25, ""},
                      StrictCase{"62.5", false, true, 62.5, ""}, StrictCase{"2e2", false, true, 200, ""},
                      StrictCase{"nan", false, false, 0, "--tempo \"nan\" is not a number"},
                      StrictCase{"NaN", false, false, 0, "is not a number"},
                      StrictCase{"inf", false, false, 0, "--tempo \"inf\" lies outside 25 to 200"},
                      StrictCase{"-infinity", false, false, 0, "lies outside 25 to 200"},
                      StrictCase{"1e999", false, false, 0, "lies outside 25 to 200"},
                      StrictCase{"24.99", false, false, 0, "--tempo \"24.99\" lies outside 25 to 200"},
                      StrictCase{"100%", false, false, 0, "is not a number"},
                      StrictCase{" 100", false, false, 0, "is not a number"},
                      StrictCase{"", false, false, 0, "--tempo \"\" is not a number"},
                      StrictCase{"0x10", false, false, 0, "is not a number"},
                      StrictCase{"2000", true, true, 2000, ""}, StrictCase{"0", true, true, 0, ""},
                      StrictCase{"2001", true, false, 0, "--from \"2001\" lies outside 0 to 2000"},
                      StrictCase{"-1", true, false, 0, "lies outside 0 to 2000"},
                      StrictCase{"99999999999999999999", true, false, 0, "lies outside 0 to 2000"},
                      StrictCase{"1.5", true, false, 0, "--from \"1.5\" is not a whole number"},
                      StrictCase{"1e3", true, false, 0, "is not a whole number"},
                      StrictCase{"nan", true, false, 0, "is not a whole number"}));

// Fields of a piece file: the same rule, with the blanks and the "+" XML allows around a number.
class FieldNumbers : public ::testing::TestWithParam<StrictCase> {};

// Field numbers may carry blanks, including carriage returns, newlines and tabs, around them, and
// one leading "+". A whole field may be written as "4.0", unlike a command-line whole number. The
// message quotes the text exactly as written, blanks included.
TEST_P(FieldNumbers, AreReadWithTheBlanksAndSignAFileMayWriteOrRefusedAsWritten) {
    const StrictCase& c = GetParam();
    std::string error;
    bool ok = false;
    double value = -1;
    if (c.whole) {
        std::int64_t octave = -1;
        ok = ParseFieldInteger(c.text, 0, 9, "<octave>", octave, error);
        value = static_cast<double>(octave);
    } else {
        ok = ParseFieldNumber(c.text, -2, 2, "<alter>", value, error);
    }
    EXPECT_EQ(ok, c.accepted) << error;
    if (c.accepted) {
        EXPECT_EQ(value, c.value);
    } else {
        EXPECT_EQ(value, -1.0) << "a refused value leaves the variable alone";
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldNumbers,
    ::testing::Values(StrictCase{"-1.0", false, true, -1, ""}, StrictCase{" +1 ", false, true, 1, ""},
                      StrictCase{"\r\n\t-0.5\n", false, true, -0.5, ""},
                      StrictCase{"x", false, false, 0, "<alter> \"x\" is not a number"},
                      StrictCase{" 3 ", false, false, 0, "<alter> \" 3 \" lies outside -2 to 2"},
                      StrictCase{"+-1", false, false, 0, "is not a number"},
                      StrictCase{"++1", false, false, 0, "is not a number"},
                      StrictCase{"+", false, false, 0, "is not a number"},
                      StrictCase{"1 1", false, false, 0, "is not a number"},
                      StrictCase{"NaN", false, false, 0, "is not a number"},
                      StrictCase{"1e400", false, false, 0, "lies outside -2 to 2"},
                      StrictCase{"4", true, true, 4, ""}, StrictCase{" +4.0 ", true, true, 4, ""},
                      StrictCase{"4x", true, false, 0, "<octave> \"4x\" is not a number"},
                      StrictCase{"4.5", true, false, 0, "<octave> \"4.5\" is not a whole number"},
                      StrictCase{"99", true, false, 0, "<octave> \"99\" lies outside 0 to 9"},
                      StrictCase{"-1", true, false, 0, "lies outside 0 to 9"},
                      StrictCase{"", true, false, 0, "<octave> \"\" is not a number"}));

}  // namespace
}  // namespace tap
