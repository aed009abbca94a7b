// The times of the slots of a MusicXML piece: divisions and tempo marks to milliseconds.
#include <gtest/gtest.h>

#include "MusicXmlPiece.h"
#include "import/musicxml/MusicXmlReader.h"

namespace tap::test {
namespace {

// Two bars of four crotchets C D E F at 2 divisions a crotchet, with what `before` adds to
// the start of bar 1 and `middle` after the second crotchet of bar 2.
MusicXmlResult Read(const std::string& before, const std::string& middle, int beats = 4) {
    const std::string crotchets = Note("C", 4, 2, 1) + Note("D", 4, 2, 1);
    const std::string rest = Note("E", 4, 2, 1) + Note("F", 4, 2, 1);
    const std::string bar1 = Attributes(2, beats, 4) + before + crotchets + rest;
    const std::string bar2 = crotchets + middle + rest;
    const std::string text = Score(Part("P1", Bar("<measure number=\"1\">", bar1) + Bar("<measure number=\"2\">", bar2)));
    return ReadMusicXml(SplitLines(text), MusicXmlOptions{});
}

TEST(GridSlotTimes, FollowDivisionsAndTempoMarks) {
    struct Case {
        const char* name;
        std::string before;
        std::string middle;
        std::vector<double> expectedMs;  // slots 1..8
    };
    const Case cases[] = {
        {"no mark: 120 a minute", "", "", {0, 500, 1000, 1500, 2000, 2500, 3000, 3500}},
        {"60 a minute", TempoMark("60"), "", {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000}},
        {"240 a minute from the middle of bar 2", "", TempoMark("240"), {0, 500, 1000, 1500, 2000, 2500, 3000, 3250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MusicXmlResult r = Read(c.before, c.middle);
        ASSERT_EQ(r.score.SlotCount[kRightHand], 8);
        ASSERT_TRUE(r.times.Covers(r.score));
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_DOUBLE_EQ(r.times.On(kRightHand, slot), c.expectedMs[static_cast<std::size_t>(slot - 1)])
                << "slot " << slot;
    }
}

TEST(GridSlotTimes, ReleasesFollowTheirNoteEnds) {
    const MusicXmlResult r = Read("", "");
    ASSERT_GE(r.times.off[kRightHand].size(), 2u);
    // The first release silences the first crotchet, when the second begins.
    EXPECT_DOUBLE_EQ(r.times.Off(kRightHand, 1), 500);
    for (std::size_t slot = 2; slot < r.times.off[kRightHand].size(); ++slot)
        EXPECT_GE(r.times.off[kRightHand][slot], r.times.off[kRightHand][slot - 1]) << "slot " << slot;
}

// What still sounds after the last press is the last key's release, at the latest end: nothing
// is left sounding past the piece, nor cut at an earlier end.
TEST(GridSlotTimes, TheLastReleaseEndsWhatSoundsAfterTheLastPressAtItsEnd) {
    const std::string tiedChord = Note("A", 4, 6, 1, false, TieStart()) + Note("D", 5, 6, 1, true, TieStart());
    const std::string tieEnds = Note("A", 4, 6, 1, false, TieStop()) + Note("D", 5, 6, 1, true, TieStop());
    const struct {
        const char* name;
        std::string bars;
        std::string lastRelease;
        double lastReleaseMs;
    } cases[] = {
        {"a tie into the last bar", Bar("<measure number=\"1\">", Attributes(2, 3, 4) + tiedChord) +
                                        Bar("<measure number=\"2\">", tieEnds),
         "An4Dn5", 3000},
        {"a chord tied into a last bar of tie ends, beside another voice ending in the bar before",
         Bar("<measure number=\"1\">",
             Attributes(2, 3, 4) + tiedChord + Backup(6) + Note("D", 2, 1, 5) + Note("A", 2, 5, 5)) +
             Bar("<measure number=\"2\">", tieEnds),
         "An2An4Dn5", 3000},
        {"a last chord whose notes end apart",
         Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 2, 1) + Note("E", 4, 8, 1, true)), "Cn4En4",
         2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MusicXmlResult r = ReadMusicXml(SplitLines(Score(Part("P1", c.bars))), MusicXmlOptions{});
        const int last = r.score.SlotCount[kRightHand];
        ASSERT_GE(last, 1);
        ASSERT_TRUE(r.times.Covers(r.score));
        EXPECT_EQ(r.score.SlotNotesOff(kRightHand, last), c.lastRelease);
        EXPECT_DOUBLE_EQ(r.times.Off(kRightHand, last), c.lastReleaseMs);
    }
}

}  // namespace
}  // namespace tap::test
