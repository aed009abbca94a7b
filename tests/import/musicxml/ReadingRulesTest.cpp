// The reading rules that decide which written notes are struck: bare note tags, silent and cue
// notes, and tie ends, each as small fixtures against the chords the score asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MusicXmlPiece.h"
#include "ScoreChords.h"
#include "import/musicxml/MusicXmlReader.h"

namespace tap {
namespace {

using test::Attributes;
using test::Backup;
using test::Bar;
using test::Note;
using test::Part;
using test::Score;
using test::TieStart;
using test::TieStop;
using test::WithTag;

// The pitches of each right-hand press, voice codes left out.
std::vector<std::string> Chords(const std::string& score) {
    // Reads the score with default options and keeps only the right hand's presses, as pitch names
    // listed from low to high.
    return test::Chords(ReadMusicXml(test::SplitLines(score), MusicXmlOptions{}).score, kRightHand);
}

// Bar1 always starts with Attributes(2), so every case shares one divisions value. Bar2 adds no
// attributes and keeps what bar 1 set.
std::string Bar1(const std::string& body) { return Bar("<measure number=\"1\">", Attributes(2) + body); }
std::string Bar2(const std::string& body) { return Bar("<measure number=\"2\">", body); }

// A rest written with only a duration and a voice, and no other elements.
std::string BareRest(int duration, int voice) {
    return "      <note>\n        <rest/>\n        <duration>" + std::to_string(duration) +
           "</duration>\n        <voice>" + std::to_string(voice) + "</voice>\n        </note>\n";
}

// In the first case, the rest moves voice 1's E5 to time 4, and after Backup(8) voice 2 starts at
// 0. That gives presses E5 at 0, then E5 and G4 together at 4, shown as "Gn4En5".
TEST(ReadingRules, EachRuleStrikesTheChordsTheScoreAsksFor) {
    const std::string tieC = Note("C", 4, 4, 1, false, TieStart());
    // In the voice-change case, bar 1 strikes D4 with C3 at 0, then C5 at 4. In bar 2, voice 2's
    // tie end on C5 is silent, so only C3 at 0 and E5 at 4 are struck.
    const struct {
        const char* name;
        std::string bars;
        std::vector<std::string> chords;
    } cases[] = {
        {"a bare rest advances time like any note",
         Bar1(BareRest(4, 1) + Note("E", 5, 4, 1) + Backup(8) + Note("E", 5, 4, 2) + Note("G", 4, 4, 2)),
         {"En5", "Gn4En5"}},
        {"a bare pitched note is struck",
         Bar1(WithTag(Note("D", 4, 4, 1), "<note>") + Note("E", 4, 4, 1)), {"Dn4", "En4"}},
        {"a note at volume 0 is not struck, its time still passes",
         Bar1(WithTag(Note("D", 4, 4, 1), "<note dynamics=\"0\">") + Note("E", 4, 4, 1)), {"En4"}},
        {"a note with a volume is struck",
         Bar1(WithTag(Note("D", 4, 4, 1), "<note dynamics=\"80.5\">") + Note("E", 4, 4, 1)), {"Dn4", "En4"}},
        {"a cue note is struck",
         Bar1(Note("D", 4, 4, 1, false, "        <cue/>\n") + Note("E", 4, 4, 1)), {"Dn4", "En4"}},
        {"a grace note is not struck",
         Bar1(Note("D", 4, 0, 1, false, "        <grace/>\n") + Note("E", 4, 8, 1)), {"En4"}},
        {"a tie inside bar 1 strikes once", Bar1(tieC + Note("C", 4, 4, 1, false, TieStop())), {"Cn4"}},
        {"a tie end in bar 1 with no open start is struck",
         Bar1(Note("C", 4, 4, 1) + Note("C", 4, 4, 1, false, TieStop())), {"Cn4", "Cn4"}},
        {"a tie across the bar line strikes once",
         Bar1(Note("D", 4, 4, 1) + tieC) + Bar2(Note("C", 4, 4, 1, false, TieStop()) + Note("E", 4, 4, 1)),
         {"Dn4", "Cn4", "En4"}},
        {"a tied chord strikes once",
         Bar1(Note("C", 4, 4, 1, false, TieStart()) + Note("E", 4, 4, 1, true, TieStart()) +
              Note("C", 4, 4, 1, false, TieStop()) + Note("E", 4, 4, 1, true, TieStop())),
         {"Cn4En4"}},
        {"a tie from the chord's second note strikes the rest of the next chord",
         Bar1(Note("C", 4, 4, 1) + Note("E", 4, 4, 1, true, TieStart()) + Note("E", 4, 4, 1, false, TieStop()) +
              Note("G", 4, 4, 1, true)),
         {"Cn4En4", "Gn4"}},
        {"a tie that changes voice at the bar line strikes once",
         Bar1(Note("D", 4, 4, 1) + Note("C", 5, 4, 1, false, TieStart()) + Backup(8) + Note("C", 3, 8, 2)) +
             Bar2(Note("C", 5, 4, 2, false, TieStop()) + Note("E", 5, 4, 2) + Backup(8) + Note("C", 3, 8, 1)),
         {"Cn3Dn4", "Cn5", "Cn3", "En5"}},
        {"a tie left open does not swallow a later tie end of its pitch",
         Bar1(tieC + Note("D", 4, 4, 1)) + Bar2(Note("C", 4, 4, 1) + Note("C", 4, 4, 1, false, TieStop())),
         {"Cn4", "Dn4", "Cn4", "Cn4"}},
    };
    // Each case is placed in a single part P1 and compared with its expected presses.
    for (const auto& c : cases) EXPECT_EQ(Chords(Score(Part("P1", c.bars))), c.chords) << c.name;
}

// A bar after bar 1 and a note, both opened by a tag without attributes.
TEST(ReadingRules, BarsAndNotesOpenedWithoutAttributesAreRead) {
    // Bar 2 opens with a bare measure tag that has no number, and each note opens with a bare note
    // tag.
    const std::string bars = Bar("<measure number=\"1\">", Attributes(2) + WithTag(Note("C", 4, 8, 1), "<note>")) +
                             Bar("<measure>", WithTag(Note("D", 4, 8, 1), "<note>"));
    EXPECT_EQ(Chords(Score(Part("P1", bars))), (std::vector<std::string>{"Cn4", "Dn4"}));
}

// Keys the piece cannot hold are told once, with the first bar, and counted.
TEST(ReadingRules, NotesAboveTheHighestKeyAreToldWithTheFirstBar) {
    // C9 and D9 lie above E8, so both are counted out of range and only bar 1's C4 is stored. The
    // report names bar 2, where the first of them occurs.
    const std::string bars = Bar1(Note("C", 4, 8, 1)) + Bar2(Note("C", 9, 4, 1) + Note("D", 9, 4, 1));
    const MusicXmlResult read = ReadMusicXml(test::SplitLines(Score(Part("P1", bars))), MusicXmlOptions{});
    EXPECT_EQ(read.counts.outOfRange, 2);
    EXPECT_EQ(read.counts.stored, 1);
    EXPECT_NE(read.report.find("Bar 2: notes below A0 or above E8 are outside the keys a piece holds and are left "
                               "out\r\n"),
              std::string::npos)
        << read.report;
}

}  // namespace
}  // namespace tap
