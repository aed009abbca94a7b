#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MusicXmlPiece.h"
#include "import/musicxml/TieJoining.h"

namespace tap {
namespace {

using test::Backup;
using test::Bar;
using test::Note;
using test::Part;
using test::Score;
using test::TieStart;
using test::TieStop;
using test::TieStopStart;

// Number of the line holding the n-th (from 1) occurrence of marker.
std::int64_t NthLine(const std::vector<std::string>& lines, const std::string& marker, int n) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(marker) != std::string::npos && --n == 0) return static_cast<std::int64_t>(i) + 1;
    return 0;
}

struct TieCase {
    const char* name;
    std::string bars;  // one part, grid of 480 per crotchet
    int followedNote;  // which note (from 1) carries the tie start being followed
    std::string letter;
    int octave;
    int voice;
    double expected;
    std::int64_t expectedTieBar;  // of the followed voice
};

class FollowingATie : public ::testing::TestWithParam<TieCase> {};

TEST_P(FollowingATie, AddsTheDurationsOfTheNotesJoinedToIt) {
    const TieCase& c = GetParam();
    const std::vector<std::string> lines = test::SplitLines(Score(Part("P1", c.bars)));
    MusicXmlImport x(lines);
    x.DivisionFactor = 1;
    x.VoiceOffset = 0;
    const std::int64_t from = NthLine(lines, "</note>", c.followedNote);
    ASSERT_GT(from, 0);
    EXPECT_EQ(FollowTie(x, from, c.letter, 0, c.octave, c.voice, 1, true), c.expected);
    EXPECT_EQ(x.TieBar[static_cast<std::size_t>(c.voice)], c.expectedTieBar);
}

const std::string kBar1 = "<measure number=\"1\">";
const std::string kBar2 = "<measure number=\"2\">";
const std::string kBar3 = "<measure number=\"3\">";

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowingATie,
    ::testing::Values(
        TieCase{"TwoCrotchetsInOneBar",
                Bar(kBar1, Note("C", 4, 480, 1, false, TieStart()) + Note("C", 4, 480, 1, false, TieStop())), 1,
                "C", 4, 1, 480, 0},
        TieCase{"ChainOfThree",
                Bar(kBar1, Note("C", 4, 480, 1, false, TieStart()) + Note("C", 4, 480, 1, false, TieStopStart()) +
                               Note("C", 4, 960, 1, false, TieStop())),
                1, "C", 4, 1, 1440, 0},
        // Following E4: G4 of the same chord is passed over, C4 of the next chord does not
        // match, and E4 of that chord is joined (its own duration, not C4's).
        TieCase{"ChordTiedToTheSameChord",
                Bar(kBar1, Note("C", 4, 480, 1, false, TieStart()) + Note("E", 4, 480, 1, true, TieStart()) +
                               Note("G", 4, 480, 1, true, TieStart()) + Note("C", 4, 480, 1, false, TieStop()) +
                               Note("E", 4, 960, 1, true, TieStop()) +
                               Note("G", 4, 960, 1, true, TieStop())),
                2, "E", 4, 1, 960, 0},
        TieCase{"OverTheBarLineInTwoVoices",
                Bar(kBar1, Note("C", 5, 1920, 1, false, TieStart()) + Backup(1920) + Note("E", 4, 1920, 2)) +
                    Bar(kBar2, Note("G", 3, 1920, 2) + Backup(1920) + Note("C", 5, 1920, 1, false, TieStop())),
                1, "C", 5, 1, 1920, 1},
        TieCase{"AtTheEndOfABarInOneVoice",
                Bar(kBar1, Note("E", 4, 960, 1) + Note("C", 4, 960, 1, false, TieStart())) +
                    Bar(kBar2, Note("C", 4, 480, 1, false, TieStop()) + Note("D", 4, 1440, 1)),
                2, "C", 4, 1, 480, 1},
        TieCase{"NextNoteOfAnotherPitch",
                Bar(kBar1, Note("C", 4, 480, 1, false, TieStart()) + Note("D", 4, 480, 1, false, TieStop())), 1,
                "C", 4, 1, 0, 0},
        TieCase{"NextNoteWithoutATieStop",
                Bar(kBar1, Note("C", 4, 480, 1, false, TieStart()) + Note("C", 4, 480, 1)), 1, "C", 4, 1, 0, 0},
        // The voice has no note in bar 2: bar 3's C4 is not looked at.
        TieCase{"VoiceMissingFromTheNextBar",
                Bar(kBar1, Note("C", 4, 1920, 1, false, TieStart())) + Bar(kBar2, Note("E", 4, 1920, 2)) +
                    Bar(kBar3, Note("C", 4, 1920, 1, false, TieStop())),
                1, "C", 4, 1, 0, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SeekingAVoiceInTheNextBar, FindsTheVoicesFirstNoteAndRecordsTheBarLeft) {
    const std::vector<std::string> lines = test::SplitLines(Score(Part(
        "P1", Bar(kBar1, Note("C", 4, 1920, 1)) + Bar(kBar2, Note("D", 4, 1920, 1) + Backup(1920) +
                                                           Note("E", 3, 1920, 2)))));
    MusicXmlImport x(lines);
    x.VoiceOffset = 0;
    std::int64_t line = NthLine(lines, "</note>", 1);
    int bar = 1;
    SeekVoiceInNextBar(x, line, 2, bar);
    EXPECT_EQ(line, NthLine(lines, "<note ", 3));
    EXPECT_EQ(bar, 2);
    EXPECT_EQ(x.TieBar[2], 1);

    // Voice 0 is found on the first line after the bar begins, as the scanned voice starts at 0.
    line = NthLine(lines, "</note>", 1);
    bar = 1;
    SeekVoiceInNextBar(x, line, 0, bar);
    EXPECT_EQ(line, NthLine(lines, kBar2, 1) + 1);
    EXPECT_EQ(x.TieBar[0], 1);

    // Nothing after the last bar.
    line = NthLine(lines, "</note>", 3);
    bar = 2;
    SeekVoiceInNextBar(x, line, 1, bar);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(bar, 3);
}

}  // namespace
}  // namespace tap
