// The marks a MusicXML piece gives the staff view: bar-line times and the first part's key and
// time signatures, each from the bar it is written in.
#include <gtest/gtest.h>

#include "MusicXmlPiece.h"
#include "import/musicxml/MusicXmlReader.h"

namespace tap::test {
namespace {

std::string Key(int fifths, const char* mode) {
    return "      <attributes>\n        <key>\n          <fifths>" + std::to_string(fifths) + "</fifths>\n          <mode>" +
           mode + "</mode>\n          </key>\n        </attributes>\n";
}

std::string Crotchets(int count) {
    std::string notes;
    for (int i = 0; i < count; ++i) notes += Note("C", 4, 2, 1);
    return notes;
}

// C minor in 4/4 for two bars, then D major in 3/4; a second part in another key is not read
// for the marks.
TEST(MusicXmlScoreMarks, BarLinesAndTheFirstPartsSignatures) {
    const std::string first = Bar("<measure number=\"1\">", Key(-3, "minor") + Attributes(2, 4, 4) + Crotchets(4)) +
                              Bar("<measure number=\"2\">", Crotchets(4)) +
                              Bar("<measure number=\"3\">", Key(2, "major") + Attributes(2, 3, 4) + Crotchets(3));
    const std::string second = Bar("<measure number=\"1\">", Key(5, "major") + Attributes(2, 4, 4) + Crotchets(4)) +
                               Bar("<measure number=\"2\">", Crotchets(4)) + Bar("<measure number=\"3\">", Crotchets(3));
    const MusicXmlResult r = ReadMusicXml(SplitLines(Score(Part("P1", first) + Part("P2", second))), MusicXmlOptions{});
    ASSERT_EQ(r.score.LastBar, 3);
    // 120 crotchets a minute: bars of 2 s, then 1.5 s; the entry after the last bar is its end.
    EXPECT_EQ(r.marks.barMs, (std::vector<double>{0, 0, 2000, 4000, 5500}));
    EXPECT_EQ(r.marks.keys, (std::vector<KeyMark>{{1, -3, true}, {3, 2, false}}));
    EXPECT_EQ(r.marks.meters, (std::vector<MeterMark>{{1, 4, 4}, {3, 3, 4}}));
}

}  // namespace
}  // namespace tap::test
