#pragma once
// Small pieces written as score dumps, loaded as a test needs them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "score/ScoreDump.h"

namespace tap::test {

// Loads the dump into score; a malformed dump fails with the reader's "line N: why".
inline ::testing::AssertionResult LoadScoreDump(std::string_view dump, ScoreModel& score) {
    std::string error;
    if (ReadScoreDump(dump, score, error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

inline ScoreModel ScoreFromDump(std::string_view dump) {
    ScoreModel score;
    EXPECT_TRUE(LoadScoreDump(dump, score));
    return score;
}

}  // namespace tap::test
