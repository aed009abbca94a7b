// The independent reading the timing check holds "listen" against: small MusicXML texts and the
// time, pitch and kind of each note it finds written there. Two divisions a crotchet, 120
// crotchets a minute unless a case marks another tempo.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MusicXmlPiece.h"
#include "WrittenNoteTimes.h"

namespace tap::test {
namespace {

// Each note as "pitch@ms", followed by " tie end", " silent" or " cue" as the reading marks it.
std::vector<std::string> Described(const WrittenPiece& piece) {
    // Notes are kept in the order the reading returns them. The marks are appended in a fixed
    // order (tie end, silent, cue), so a note that is both a tie end and silent reads "60@1000 tie
    // end silent".
    std::vector<std::string> notes;
    for (const WrittenNote& note : piece.notes) {
        std::ostringstream text;
        text << note.pitch << '@' << note.ms;
        if (!note.struck) text << " tie end";
        if (note.silent) text << " silent";
        if (note.cue) text << " cue";
        notes.push_back(text.str());
    }
    return notes;
}

// Each case builds a part from the MusicXmlPiece helpers and lists the notes the reading must
// find, in its order. At two divisions a crotchet and 120 crotchets a minute, one division lasts
// 250 ms. The pickup's 2-division hidden rest therefore puts C5 (72) at 500 ms. With the tempo
// mark, the second rest lasts 1000 ms at 60, giving 1500. An empty bar of six divisions still
// passes 1500 ms, so D4 lands at 3000. After Backup(8), C4 and E4 (passed true) both start at 0,
// and D4 follows C4's four divisions at 1000.
TEST(WrittenNoteTimes, EachNoteAtTheTimeAndInTheKindTheFileWrites) {
    const struct {
        const char* name;
        std::string parts;
        std::vector<std::string> notes;
    } cases[] = {
        {"a pickup of hidden rests takes the time they fill",
         Part("P1", Bar(kPickup, Attributes(2) + HiddenRest(2, 1)) + Bar(Measure("1"), Note("C", 5, 8, 1))),
         {"72@500"}},
        {"a tempo mark in a pickup of rests holds from its place",
         Part("P1", Bar(kPickup, Attributes(2) + HiddenRest(2, 1) + TempoMark("60") + HiddenRest(2, 1)) +
                        Bar(Measure("1"), Note("C", 5, 8, 1))),
         {"72@1500"}},
        {"an empty bar lasts its signature",
         Part("P1", Bar(Measure("1"), Attributes(2, 3, 4) + Note("C", 4, 6, 1)) + Bar(Measure("2"), "") +
                        Bar(Measure("3"), Note("D", 4, 6, 1))),
         {"60@0", "62@3000"}},
        {"a cue note is written at its time and its time passes",
         Part("P1", Bar(Measure("1"), Attributes(2) + Note("D", 4, 4, 1, false, "        <cue/>\n") +
                                          Note("E", 4, 4, 1))),
         {"62@0 cue", "64@1000"}},
        {"a note at no volume is silent and its time passes",
         Part("P1", Bar(Measure("1"), Attributes(2) + WithTag(Note("D", 4, 4, 1), "<note dynamics=\"0.00\">") +
                                          WithTag(Note("E", 4, 4, 1), "<note dynamics=\"80\">"))),
         {"62@0 silent", "64@1000"}},
        {"a tie end is held on",
         Part("P1", Bar(Measure("1"), Attributes(2) + Note("C", 4, 4, 1, false, TieStart()) +
                                          Note("C", 4, 4, 1, false, TieStop()))),
         {"60@0", "60@1000 tie end"}},
        {"a second voice after a backup starts at the bar's start",
         Part("P1", Bar(Measure("1"), Attributes(2) + Note("G", 4, 8, 1) + Backup(8) + Note("C", 4, 4, 2) +
                                          Note("E", 4, 4, 2, true) + Note("D", 4, 4, 2))),
         {"67@0", "60@0", "64@0", "62@1000"}},
    };
    for (const auto& c : cases) {
        // ASSERT stops at the first case the reading cannot parse. The EXPECT compares whole
        // lists, so a note out of order fails just as a wrong time does.
        const WrittenPiece piece = ReadWrittenMusicXml(Score(c.parts));
        ASSERT_TRUE(piece.ok) << c.name << ": " << piece.why;
        EXPECT_EQ(Described(piece), c.notes) << c.name;
    }
}

}  // namespace
}  // namespace tap::test
