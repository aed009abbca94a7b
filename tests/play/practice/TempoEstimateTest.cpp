// The player's tempo from their taps: steady, changing, and with the taps a person gets wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/TempoEstimate.h"

namespace tap {
namespace {

struct Tap {
    double pieceMs;
    double realMs;
};

struct TempoCase {
    const char* name;
    std::vector<Tap> taps;
    double expectedRatio;  // real ms per piece ms after the last tap
    double tolerance;      // relative
    Tap next;              // the player's next tap, which the estimate must foresee within 2 ms
};

// Chords every 500 ms of the piece, tapped at ratio from real time start.
std::vector<Tap> Steady(int count, double ratio, double fromPiece = 0, double fromReal = 0) {
    std::vector<Tap> taps;
    for (int i = 0; i < count; ++i) taps.push_back({fromPiece + 500.0 * i, fromReal + 500.0 * ratio * i});
    return taps;
}

std::vector<Tap> Join(std::vector<Tap> a, const std::vector<Tap>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Tap> Accelerating() {
    // From 1.5 to 1.0 times the piece's time, a little faster at every tap.
    std::vector<Tap> taps;
    double real = 0;
    for (int i = 0; i <= 15; ++i) {
        taps.push_back({500.0 * i, real});
        real += 500 * std::max(1.0, 1.5 - 0.05 * i);
    }
    return taps;
}

const TempoCase kCases[] = {
    {"SteadyAtThePiecesTempo", Steady(6, 1.0), 1.0, 0.001, {3000, 3000}},
    {"SteadyAndSlower", Steady(6, 1.25), 1.25, 0.001, {3000, 3750}},
    {"Accelerating", Accelerating(), 1.0, 0.06, {8000, 0}},
    // Two seconds' pause after the fifth chord, then on at the same tempo.
    {"PauseMovesOnWithoutChangingTheTempo", Join(Steady(5, 1.0), Steady(4, 1.0, 2500, 4500)), 1.0, 0.001,
     {4500, 6500}},
    // The player left out the chord of 1500: the tap meant for 2000 sounds it, a chord late,
    // and every later tap is a chord behind.
    {"MissedTapLeavesTheTempo", Join(Steady(3, 1.0), Steady(5, 1.0, 1500, 2000)), 1.0, 0.001, {4000, 4500}},
    // A key struck twice 30 ms apart sounds the next chord at once; the player goes on a chord ahead.
    {"DoubledTapLeavesTheTempo", Join(Join(Steady(4, 1.0), {{2000, 1530}}), Steady(4, 1.0, 2500, 2000)), 1.0,
     0.001, {4500, 4000}},
    // Half as fast from the sixth tap on: three agreeing ratios make the new tempo.
    {"LastingChangeIsTaken", Join(Steady(5, 1.0), Steady(6, 2.0, 2500, 3000)), 2.0, 0.001, {5500, 9000}},
};

void PrintTo(const TempoCase& c, std::ostream* os) { *os << c.name; }

class TempoFromTaps : public ::testing::TestWithParam<TempoCase> {};

TEST_P(TempoFromTaps, FollowsThePlayer) {
    const TempoCase& c = GetParam();
    TempoEstimate tempo;
    for (const Tap& t : c.taps) tempo.Tap(t.pieceMs, std::llround(t.realMs * 1e6));
    EXPECT_NEAR(tempo.RealPerPiece(), c.expectedRatio, c.expectedRatio * c.tolerance);
    if (c.next.realMs > 0) {
        EXPECT_NEAR(static_cast<double>(tempo.NsAt(c.next.pieceMs)) / 1e6, c.next.realMs, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, TempoFromTaps, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TempoFromTaps, KnowsNothingBeforeTheFirstTap) {
    TempoEstimate tempo(0.8);
    EXPECT_FALSE(tempo.Ready());
    tempo.Tap(1000, 5'000'000'000);
    EXPECT_TRUE(tempo.Ready());
    EXPECT_EQ(tempo.NsAt(1500), 5'000'000'000 + 400'000'000);  // the tempo it was given, from the tap
}

}  // namespace
}  // namespace tap
