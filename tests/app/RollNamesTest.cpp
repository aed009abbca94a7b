// A roll cell's note names: as many as its lines hold, the rest counted on its last line.
#include <gtest/gtest.h>

#include <QFont>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "app/window/MusicViewPainter.h"

namespace tap {
namespace {

TEST(RollNames, TheLinesHoldWhatFitsAndCountTheRest) {
    QFont font;
    font.setPixelSize(11);
    TextCache texts;
    const auto advance = [&](const char* text) { return texts.Get(QString::fromLatin1(text), font).size().width(); };
    // A cell as wide as its longest name holds one name a line; one as wide as two names (or a
    // name and a count), two.
    const double oneName = advance("Bb4") + 4 + 1;
    const double twoNames = std::max({advance("G4 E4"), advance("A4 G4"), advance("E4 C4"), advance("G4 +2")}) + 4 + 1;
    ASSERT_GT(advance("G4 E4"), oneName - 4) << "the narrow cell must not hold two names";
    ASSERT_GT(advance("G4 E4 C4"), twoNames - 4) << "the wider cell must not hold three names";
    struct Case {
        const char* what;
        std::vector<std::string> names;  // lowest first
        double width;
        int fitting;
        QStringList lines;
    };
    const Case cases[] = {
        {"the last name fits the last line: no count", {"C4", "E4", "G4"}, oneName, 3, {"G4", "E4", "C4"}},
        {"two lines for three names: the second counts", {"C4", "E4", "G4"}, oneName, 2, {"G4", "+2"}},
        {"three lines for four names", {"C4", "E4", "G4", "Bb4"}, oneName, 3, {"Bb4", "G4", "+2"}},
        {"names share a line", {"C4", "E4", "G4"}, twoNames, 2, {"G4 E4", "C4"}},
        {"the rest shares the last line", {"C4", "E4", "G4", "A4"}, twoNames, 2, {"A4 G4", "E4 C4"}},
        {"more than the last line holds", {"C4", "E4", "G4", "A4", "B4"}, twoNames, 2, {"B4 A4", "G4 +2"}},
        {"one line: the count takes a name's place", {"C4", "E4", "G4"}, twoNames, 1, {"G4 +2"}},
        {"a single name", {"C4"}, oneName, 1, {"C4"}},
        {"a rest", {}, oneName, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RollNameLines(c.names, c.width, c.fitting, font, texts), c.lines) << c.what;
}

}  // namespace
}  // namespace tap
