#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScoreChords.h"
#include "voices/PitchSplit.h"

namespace tap {
namespace {

// A piece as a reader gives it in All voices mode: every slot in the right hand, bars as
// first slots (bar 1 at slot 1), releases by slot.
struct ReadPiece {
    std::vector<std::string> on;      // slot 1 on
    std::vector<std::string> off;     // slot 0 on
    std::vector<int> barFirstSlots;   // bar 1 on
};

ScoreModel ScoreOf(const ReadPiece& piece, SlotTimes& times) {
    ScoreModel score;
    score.SlotCount[kRightHand] = static_cast<int>(piece.on.size());
    score.LastBar = static_cast<int>(piece.barFirstSlots.size());
    score.VoiceCount = 1;
    for (std::size_t slot = 0; slot < piece.on.size(); ++slot)
        score.SetSlotNotesOn(kRightHand, static_cast<int>(slot) + 1, piece.on[slot]);
    for (std::size_t slot = 0; slot < piece.off.size(); ++slot)
        score.SetSlotNotesOff(kRightHand, static_cast<int>(slot), piece.off[slot]);
    for (std::size_t bar = 0; bar < piece.barFirstSlots.size(); ++bar)
        for (int kind : {kKindOn, kKindOff})
            score.SetBarFirstSlot(kRightHand, kind, static_cast<int>(bar) + 1, piece.barFirstSlots[bar]);
    // A press every 100 ms from slot 1; each release at the next press.
    for (int slot = 0; slot <= score.SlotCount[kRightHand]; ++slot) {
        times.on[kRightHand].push_back(slot * 100.0);
        times.off[kRightHand].push_back(slot * 100.0 + 100);
    }
    return score;
}

std::vector<std::string> Releases(const ScoreModel& score, int hand) {
    std::vector<std::string> releases;
    for (int slot = 0; slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot)
        releases.push_back(score.SlotNotesOff(hand, slot));
    return releases;
}

std::vector<int> BarStarts(const ScoreModel& score, int hand, int kind) {
    std::vector<int> starts;
    for (int bar = 1; bar <= score.LastBar; ++bar) starts.push_back(score.BarFirstSlot(hand, kind, bar));
    return starts;
}

struct SplitCase {
    const char* name;
    ReadPiece piece;
    double split;
    std::vector<std::string> right, left;                  // the presses' pitches
    std::vector<std::string> rightReleases, leftReleases;  // slot 0 on
    std::vector<int> rightBars, leftBars;                  // bar 1 on
};

class PitchSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PitchSplit, EachHandTapsItsOwnChordsInTheScoresOrder) {
    const SplitCase& c = GetParam();
    SlotTimes times;
    ScoreModel score = ScoreOf(c.piece, times);
    SplitHandsByPitch(score, times, c.split);
    EXPECT_EQ(test::Chords(score, kRightHand), c.right);
    EXPECT_EQ(test::Chords(score, kLeftHand), c.left);
    EXPECT_EQ(Releases(score, kRightHand), c.rightReleases);
    EXPECT_EQ(Releases(score, kLeftHand), c.leftReleases);
    for (int kind : {kKindOn, kKindOff}) {
        EXPECT_EQ(BarStarts(score, kRightHand, kind), c.rightBars);
        EXPECT_EQ(BarStarts(score, kLeftHand, kind), c.leftBars);
    }
    EXPECT_TRUE(CheckScoreInvariants(score).empty());
    EXPECT_TRUE(times.Covers(score));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PitchSplit,
    ::testing::Values(
        // One track holding both hands: a bass under a tune, then a bar of the bass alone.
        SplitCase{"OneTrackBothHands",
                  {{"Cn3Cn5-11-11", "Dn5-11", "En3Gn3-11-11"}, {"", "Cn5", "Cn3Dn5", "En3Gn3"}, {1, 3}},
                  60,
                  {"Cn5", "Dn5"},
                  {"Cn3", "En3Gn3"},
                  {"", "Cn5", "Dn5"},
                  {"", "Cn3", "En3Gn3"},
                  {1, 3},
                  {1, 2}},
        // The split note itself is the right hand's; a chord straddling it parts in two.
        SplitCase{"ChordsStraddlingTheSplitNote",
                  {{"Bn3Cn4En4-11-11-11", "An3Dn4-11-11"}, {"", "Bn3Cn4En4", "An3Dn4"}, {1}},
                  60,
                  {"Cn4En4", "Dn4"},
                  {"Bn3", "An3"},
                  {"", "Cn4En4", "Dn4"},
                  {"", "Bn3", "An3"},
                  {1},
                  {1}},
        // Chords all on one side belong to that hand alone; the other hand's bar begins at its
        // next chord, and a bar without its chords shares the next bar's first slot.
        SplitCase{"ChordsAllOnOneSide",
                  {{"Cn5En5-11-11", "Gn5-11", "Cn3-11", "Dn5-11"}, {"", "Cn5En5", "Gn5", "Cn3", "Dn5"}, {1, 3, 4}},
                  60,
                  {"Cn5En5", "Gn5", "Dn5"},
                  {"Cn3"},
                  {"", "Cn5En5", "Gn5", "Dn5"},
                  {"", "Cn3"},
                  {1, 3, 3},
                  {1, 1, 2}},
        // A note held over later chords of the other hand is released by its own hand.
        SplitCase{"HeldBassReleasedByTheLeftHand",
                  {{"Cn3Cn5-11-11", "Dn5-11", "En5-11"}, {"", "Cn5", "Dn5", "Cn3En5"}, {1}},
                  60,
                  {"Cn5", "Dn5", "En5"},
                  {"Cn3"},
                  {"", "Cn5", "Dn5", "En5"},
                  {"", "Cn3"},
                  {1},
                  {1}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PitchSplitTimes, EachHandKeepsItsChordsTimesAndReleasesAtItsLastEnd) {
    SlotTimes times;
    ScoreModel score = ScoreOf({{"Cn3Cn5-11-11", "Dn5-11", "En5-11"}, {"", "Cn5", "Dn5", "Cn3En5"}, {1}}, times);
    SplitHandsByPitch(score, times, 60);
    EXPECT_EQ(times.on[kRightHand], (std::vector<double>{0, 100, 200, 300}));
    EXPECT_EQ(times.on[kLeftHand], (std::vector<double>{0, 100}));
    // The bass sounds from the first chord to the end of the third.
    EXPECT_EQ(times.off[kLeftHand][1], 400);
    EXPECT_EQ(times.off[kRightHand][2], 300);
}

}  // namespace
}  // namespace tap
