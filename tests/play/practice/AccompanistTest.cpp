// The hand the program plays: at its times in the piece, moved to the tempo of the player's
// taps, never ahead of the player's next chord.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "KeyMessages.h"
#include "PracticePiece.h"
#include "ScoreDumps.h"
#include "play/Accompanist.h"

namespace tap::test {
namespace {

// The player taps the right hand (two chords a bar), the program plays the left (one a bar).
const PracticePiece kPiece{{std::vector<int>{2, 2, 2, 2}, std::vector<int>{1, 1, 1, 1}}};


struct Played {
    std::vector<std::pair<double, int>> presses;  // (ms, pitch)
    std::map<int, int> sounding;                  // per pitch, after the last message
};

Played Accompany(const std::vector<PlayerTap>& taps) {
    const ScoreModel score = ScoreFromDump(kPiece.Dump());
    const SlotTimes times = kPiece.Times();
    PassageOptions options;
    options.hands = {false, true};
    Accompanist accompanist(BuildPassage(score, times, options), times.on[kRightHand]);
    Played played;
    for (const SentNote& s : AccompanyOffline(accompanist, taps)) {
        if (IsSoundingOn(s.message)) {
            played.presses.emplace_back(static_cast<double>(s.ns) / 1e6, Pitch(s.message));
            ++played.sounding[Pitch(s.message)];
        } else {
            --played.sounding[Pitch(s.message)];
        }
    }
    return played;
}

// The player's taps of slots 1..count, each at ratio times its time in the piece.
std::vector<PlayerTap> Taps(int count, double ratio) {
    std::vector<PlayerTap> taps;
    for (int slot = 1; slot <= count; ++slot)
        taps.push_back({slot, std::llround(kPiece.Times().On(kRightHand, slot) * ratio * 1e6)});
    return taps;
}

TEST(Accompaniment, SoundsAtTheScoresTimesInThePlayersTempo) {
    for (double ratio : {1.0, 1.25, 0.8}) {
        SCOPED_TRACE(ratio);
        const Played played = Accompany(Taps(8, ratio));
        ASSERT_EQ(played.presses.size(), 4u);
        for (int bar = 1; bar <= 4; ++bar) {
            const auto& [ms, pitch] = played.presses[static_cast<std::size_t>(bar - 1)];
            EXPECT_EQ(pitch, SlotNote(kLeftHand, bar));
            EXPECT_NEAR(ms, (bar - 1) * kBarMs * ratio, 1.0) << "bar " << bar;
        }
        for (const auto& [pitch, count] : played.sounding) EXPECT_EQ(count, 0) << "pitch " << pitch;
    }
}

TEST(Accompaniment, WaitsAtThePlayersNextChordWhenThePlayerStops) {
    // Three taps: the right hand's slots 1 to 3 (bar 2 begins with slot 3), then nothing.
    const Played played = Accompany(Taps(3, 1.0));
    ASSERT_EQ(played.presses.size(), 2u);  // the left hand's chords of bars 1 and 2, no further
    EXPECT_EQ(played.presses[1].second, SlotNote(kLeftHand, 2));
    EXPECT_NEAR(played.presses[1].first, 1000, 1.0);
    for (const auto& [pitch, count] : played.sounding) EXPECT_EQ(count, 0) << "pitch " << pitch;
}

TEST(Accompaniment, NothingSoundsBeforeTheFirstTap) {
    EXPECT_TRUE(Accompany({}).presses.empty());
}

}  // namespace
}  // namespace tap::test
