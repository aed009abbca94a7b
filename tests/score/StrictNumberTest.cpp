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

TEST_P(StrictNumbers, AreReadWholeOrRefusedWithTheValueNamed) {
    const StrictCase& c = GetParam();
    std::string error;
    bool ok = false;
    double value = -1;
    if (c.whole) {
        std::int64_t bar = -1;
        ok = ParseStrictInteger(c.text, 0, 2000, "--from", bar, error);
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

}  // namespace
}  // namespace tap
