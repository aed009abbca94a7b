// The marks a MIDI piece gives the staff view: bar-line times through the tempo changes, and
// time and key signatures in the bars their ticks fall in.
#include <gtest/gtest.h>

#include "MidiXmlFixture.h"

namespace tap::test {
namespace {

// 3/4 in A-flat major at 120 a minute, a tempo of 60 from bar 3, 2/4 in B minor from bar 4;
// a crotchet is 480 ticks and a note starts in each of five bars.
std::string MarkedPiece() {
    TrackText conductor;
    conductor.TimeSignature(3, 2)
        .Event(0, "KeySignature", "59 02 FC 00")
        .Event(0, "Tempo", "51 03 07 A1 20")
        .Event(2880, "Tempo", "51 03 0F 42 40")
        .Event(1440, "TimeSignature", "58 04 02 02 18 08")
        .Event(0, "KeySignature", "59 02 02 01");
    TrackText notes;
    notes.On(0, 60).Off(480, 60).On(960, 62).Off(480, 62).On(960, 64).Off(480, 64).On(960, 65).Off(480, 65)
        .On(480, 67).Off(480, 67);
    return MidiXmlText(480, {conductor, notes});
}

TEST(MidiScoreMarks, BarLinesFollowTheTempoAndSignaturesTheirBars) {
    const MidiXmlResult read = ImportText(MarkedPiece());
    ASSERT_EQ(read.score.LastBar, 5);
    // Bars of 1.5 s at 120 a minute; from bar 3 on at 60 a minute, bars of 3 s, then of 2 s.
    const std::vector<double> barMs{0, 0, 1500, 3000, 6000, 8000};
    EXPECT_EQ(read.marks.barMs, barMs);
    EXPECT_EQ(read.marks.meters, (std::vector<MeterMark>{{1, 3, 4}, {4, 2, 4}}));
    EXPECT_EQ(read.marks.keys, (std::vector<KeyMark>{{1, -4, false}, {4, 2, true}}));
}

TEST(MidiScoreMarks, APieceWithoutSignaturesHasBarLinesOnly) {
    TrackText notes;
    notes.On(0, 60).Off(1920, 60).On(0, 62).Off(1920, 62);
    const MidiXmlResult read = ImportText(MidiXmlText(480, {notes}));
    // The last note end begins an empty bar 3.
    EXPECT_EQ(read.marks.barMs, (std::vector<double>{0, 0, 2000, 4000}));
    EXPECT_TRUE(read.marks.meters.empty());
    EXPECT_TRUE(read.marks.keys.empty());
}

}  // namespace
}  // namespace tap::test
