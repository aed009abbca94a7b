#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/musicxml/GridSlots.h"

namespace tap {
namespace {

struct SortCase {
    const char* name;
    const char* on;
    const char* off;
    const char* sortedOn;
    const char* sortedOff;
};

class PitchOrder : public ::testing::TestWithParam<SortCase> {};

TEST_P(PitchOrder, KeepsEachKeyOnceLowestFirstBetweenA0AndE8) {
    ScoreModel score;
    score.SetSlotNotesOn(0, 4, GetParam().on);
    score.SetSlotNotesOff(0, 4, GetParam().off);
    SortSlotPitches(score, 0, 4);
    EXPECT_EQ(score.SlotNotesOn(0, 4), GetParam().sortedOn);
    EXPECT_EQ(score.SlotNotesOff(0, 4), GetParam().sortedOff);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, PitchOrder,
    ::testing::Values(SortCase{"TwoVoicesStartingTogether", "Cn5Gn4-12-11", "Gn4Cn5", "Gn4Cn5-11-12", "Gn4Cn5"},
                      SortCase{"RestCodeDropsOut", "Gn0Cn4-10-11", "Cn4Gn0", "Cn4-11", "Cn4"},
                      SortCase{"C0AloneLeavesAnEmptyText", "Cn0-11", "Cn0", "", ""},
                      SortCase{"LaterCodeOfOneKeyWins", "F#4Gb4-11-12", "Gb4F#4", "Gb4-12", "F#4"},
                      SortCase{"UnisonKeepsTheLaterVoice", "Cn4Cn4-12-11", "Cn4Cn4", "Cn4-11", "Cn4"},
                      SortCase{"KeysAboveE8DropOut", "Gn9Fn8En8-11-12-13", "Fn8En8", "En8-13", "En8"},
                      SortCase{"LowestKeyA0Stays", "An0Ab0-11-12", "An0", "An0-11", "An0"},
                      // A release text cut short ends in a piece under three characters, which
                      // is taken as the key it names.
                      SortCase{"ShortLastReleasePieceIsAKeyToo", "Cn4-11", "Cn4Bn", "Cn4-11", "BnCn4"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GatheringPendingReleases, CollectsThePressesNotYetReleasedIntoTheNewestPress) {
    ScoreModel score;
    score.SetSlotNotesOn(0, 1, "Cn4-11");
    score.SetSlotNotesOn(0, 2, "En4Gn4-11-12");
    score.SetSlotNotesOn(0, 3, "Bn4-11");
    score.SetSlotNotesOff(0, 2, "Gn4");  // held within press 2's text: counts as released
    int off = 1;
    GatherPendingReleases(score, 0, 3, off);
    EXPECT_EQ(score.SlotNotesOff(0, 3), "Cn4Bn4");
    EXPECT_EQ(off, 2);
}

// One hand's grid: each entry is (bar, tick, on codes, voices, off codes).
struct CellSpec {
    int bar;
    int tick;
    const char* on;
    const char* voices;
    const char* off;
};

NoteGrids Grids(const std::vector<CellSpec>& cells) {
    NoteGrids grids;
    for (const auto& c : cells) {
        GridCell* cell = grids.Cell(0, c.bar, c.tick);
        cell->notesOn = c.on;
        cell->voices = c.voices;
        cell->notesOff = c.off;
    }
    return grids;
}

TEST(BuildingGridSlots, APressRunningAheadIsGatheredAndLaterReleasesOverwriteTheGathering) {
    // X pressed, Y pressed while X is held, X ends, Y ends, then Z pressed.
    const NoteGrids grids = Grids({{1, 0, "Cn4", "-11", ""}, {1, 2, "En4", "-12", ""}, {1, 4, "", "", "Cn4"},
                                   {1, 6, "", "", "En4"}, {1, 7, "Gn4", "-11", ""}});
    ScoreModel score;
    EXPECT_EQ(BuildGridSlots(score, grids, 0, 1, 8), 1);
    EXPECT_EQ(score.SlotCount[0], 3);
    EXPECT_EQ(score.SlotNotesOff(0, 1), "");
    EXPECT_EQ(score.SlotNotesOff(0, 2), "Cn4");
    EXPECT_EQ(score.SlotNotesOff(0, 3), "En4");
}

// Releases made after the last press have no key of their own: the last press's release takes
// them, at the place of the latest.
TEST(BuildingGridSlots, ReleasesAfterTheLastPressJoinItsRelease) {
    const struct {
        const char* name;
        std::vector<CellSpec> cells;
        int lastBar;
        std::vector<std::string> releases;  // slots 1..SlotCount
        GridPlace lastPlace;                // of the last release
    } cases[] = {
        {"one release after the last press", {{1, 0, "Cn4", "-11", ""}, {1, 4, "", "", "Cn4"}}, 1, {"Cn4"}, {1, 4}},
        {"a chord ending twice", {{1, 0, "Cn4En4", "-11-11", ""}, {1, 2, "", "", "Cn4"}, {1, 6, "", "", "En4"}}, 1,
         {"Cn4En4"}, {1, 6}},
        {"a note held into a last bar of tie ends",
         {{1, 0, "Cn4Gn4", "-11-11", ""}, {1, 2, "En4", "-11", "Cn4"}, {2, 0, "", "", "En4"}, {3, 0, "", "", "Gn4"}},
         2,
         {"Cn4", "En4Gn4"}, {3, 0}},
        {"X and Y overlapping, ending after the last press",
         {{1, 0, "Cn4", "-11", ""}, {1, 2, "En4", "-12", ""}, {1, 4, "", "", "Cn4"}, {1, 6, "", "", "En4"}}, 1,
         {"", "Cn4En4"}, {1, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreModel score;
        SlotPlaces places;
        BuildGridSlots(score, Grids(c.cells), 0, c.lastBar, 8, &places);
        ASSERT_EQ(score.SlotCount[0], static_cast<int>(c.releases.size()));
        for (int slot = 1; slot <= score.SlotCount[0]; ++slot)
            EXPECT_EQ(score.SlotNotesOff(0, slot), c.releases[static_cast<std::size_t>(slot - 1)]) << "slot " << slot;
        EXPECT_EQ(score.SlotNotesOff(0, score.SlotCount[0] + 1), "");
        ASSERT_EQ(places.off.size(), c.releases.size() + 1);
        EXPECT_EQ(places.off.back().bar, c.lastPlace.bar);
        EXPECT_EQ(places.off.back().tick, c.lastPlace.tick);
    }
}

TEST(BuildingGridSlots, EndsOnTheBarLineAreReleasedWithTheirBarAndTickZeroEndsOtherwiseNot) {
    const NoteGrids grids = Grids({{0, 0, "Cn4", "-11", "Bn3"},   // an end on tick 0 of bar 0 is never read
                                   {1, 0, "Dn4", "-11", "Cn4"},   // bar 0's note, released with bar 0
                                   {1, 8, "En4", "-11", "Dn4"},   // beyond the bar length: not visited
                                   {2, 0, "", "", "Dn4"}});
    ScoreModel score;
    BuildGridSlots(score, grids, 0, 1, 4);
    EXPECT_EQ(score.SlotCount[0], 2);
    EXPECT_EQ(score.SlotNotesOff(0, 1), "Cn4");
    EXPECT_EQ(score.SlotNotesOff(0, 2), "Dn4");
    EXPECT_EQ(score.BarFirstSlot(0, kKindOn, 0), 1);
    EXPECT_EQ(score.BarFirstSlot(0, kKindOff, 1), 2);
}

TEST(BuildingGridSlots, StopsAtTheLastBarTheBarTableCanNumber) {
    // 20 presses and releases per bar: bar 1638 would begin at slot 32761, bar 1639 at 32781.
    NoteGrids grids;
    for (int bar = 0; bar <= 2000; ++bar)
        for (int tick = 0; tick < 40; tick += 2) {
            grids.Cell(0, bar, tick)->notesOn = "Cn4";
            grids.Cell(0, bar, tick)->voices = "-11";
            grids.Cell(0, bar, tick + 1)->notesOff = "Cn4";
        }
    ScoreModel score;
    EXPECT_EQ(BuildGridSlots(score, grids, 0, 2000, 40), 1638);
    EXPECT_EQ(score.BarFirstSlot(0, kKindOn, 1638), 32761);
    score.LastBar = 1638;
    EXPECT_TRUE(CheckScoreInvariants(score).empty());
}

TEST(FlushingHeldNotes, ReleasesAtABarsFirstSlotWhatEarlierBarsLeftSounding) {
    ScoreModel score;
    score.SetSlotNotesOn(0, 1, "Cn4En4-11-12");  // bar 1
    score.SetSlotNotesOff(0, 1, "En4");
    score.SetSlotNotesOn(0, 2, "Gn4-11");        // bar 3 (bar 2 has no slot)
    score.SetSlotNotesOff(0, 2, "Gn4");
    score.SetSlotNotesOn(0, 3, "An4-11");        // bar 4
    const int firsts[] = {1, 1, 2, 2, 3};
    for (int bar = 0; bar < 5; ++bar) score.SetBarFirstSlot(0, kKindOn, bar, firsts[bar]);
    FlushHeldNotes(score, 0, 3);
    EXPECT_EQ(score.SlotNotesOff(0, 2), "Gn4Cn4");  // C4 sounded in bar 1, never released
    EXPECT_EQ(score.SlotNotesOff(0, 3), "");
}

}  // namespace
}  // namespace tap
