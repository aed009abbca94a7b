/*
 * Tests of ScoreModel's per-voice slot and bar tables, of CheckScoreInvariants and of the text
 * dump. TwoBarPiece builds a well-formed model. Each test reads it, breaks one rule in a fresh
 * copy, or writes it out and reads it back.
 */
#include <gtest/gtest.h>

#include "score/ScoreDump.h"
#include "score/ScoreModel.h"

namespace tap {
namespace {

// Voice 0 has two slots and voice 1 has one. Note-ons are pitch codes followed by "-" groups of
// two digits; note-offs list the pitch codes alone. For both kinds, bar 1 starts at slot 1 and bar
// 2 at slot 2.
ScoreModel TwoBarPiece() {
    ScoreModel score;
    score.LastBar = 2;
    score.VoiceCount = 2;
    score.SlotCount = {2, 1};
    score.SetSlotNotesOn(0, 1, "Cn4En4-11-12");
    score.SetSlotNotesOn(0, 2, "Gn4-11");
    score.SetSlotNotesOff(0, 1, "Cn4En4");
    score.SetSlotNotesOff(0, 2, "Gn4");
    score.SetSlotNotesOn(1, 1, "Cn3-12");
    score.SetSlotNotesOff(1, 1, "Cn3");
    for (int kind = 0; kind < 2; ++kind) {
        score.SetBarFirstSlot(0, kind, 1, 1);
        score.SetBarFirstSlot(0, kind, 2, 2);
        score.SetBarFirstSlot(1, kind, 1, 1);
        score.SetBarFirstSlot(1, kind, 2, 2);
    }
    return score;
}

// Reads outside the stored slots, bars or voices return an empty string or 0 instead of failing.
TEST(ScoreModel, ReadsBeyondWhatIsStoredGiveAnEmptyTable) {
    const ScoreModel score = TwoBarPiece();
    EXPECT_EQ(score.SlotNotesOn(0, 3), "");
    EXPECT_EQ(score.SlotNotesOn(0, -1), "");
    EXPECT_EQ(score.BarFirstSlot(0, 0, 3), 0);
    EXPECT_EQ(score.BarFirstSlot(0, 0, 2001), 0);
    EXPECT_EQ(score.BarFirstSlot(2, 0, 1), 0);
}

// kMaxSlot and kMaxBar are the last writable indexes, and a first slot may be at most 32767. A
// refused write does not grow the table: StoredBars stays at kMaxBar after the kMaxBar + 1
// attempt.
TEST(ScoreModel, WritesOutsideTheCapacitiesAreRefused) {
    ScoreModel score;
    EXPECT_TRUE(score.SetSlotNotesOn(0, kMaxSlot, "Cn4-11"));
    EXPECT_FALSE(score.SetSlotNotesOn(0, kMaxSlot + 1, "Cn4-11"));
    EXPECT_FALSE(score.AppendSlotNotesOff(1, -1, "Cn4"));
    EXPECT_TRUE(score.SetBarFirstSlot(0, 0, kMaxBar, 32767));
    EXPECT_FALSE(score.SetBarFirstSlot(0, 0, kMaxBar + 1, 1));
    EXPECT_FALSE(score.SetBarFirstSlot(0, 0, 5, 32768));
    EXPECT_EQ(score.StoredBars(0, 0), kMaxBar);
}

TEST(ScoreInvariants, HoldForAWellFormedPiece) {
    EXPECT_TRUE(CheckScoreInvariants(TwoBarPiece()).empty());
}

// Each case breaks exactly one rule in its own fresh copy, so the failure message names the rule
// that went unnoticed.
TEST(ScoreInvariants, NameEachBrokenRule) {
    struct Case {
        const char* what;
        void (*breakIt)(ScoreModel&);
    };
    const Case cases[] = {
        {"odd note-on length", [](ScoreModel& s) { s.SetSlotNotesOn(0, 1, "Cn4-1"); }},
        {"bad pitch code", [](ScoreModel& s) { s.SetSlotNotesOn(0, 1, "Hn4-11"); }},
        {"bad voice code", [](ScoreModel& s) { s.SetSlotNotesOn(0, 1, "Cn4+11"); }},
        {"bad note-off", [](ScoreModel& s) { s.SetSlotNotesOff(0, 1, "Cn"); }},
        {"decreasing bars", [](ScoreModel& s) { s.SetBarFirstSlot(0, 0, 2, 0); }},
        {"bar past the slots", [](ScoreModel& s) { s.SetBarFirstSlot(1, 1, 2, 5); }},
        {"slot 0 sounding", [](ScoreModel& s) { s.SetSlotNotesOn(1, 0, "Cn4-11"); }},
        {"too many bars", [](ScoreModel& s) { s.LastBar = 2001; }},
    };
    for (const auto& c : cases) {
        ScoreModel score = TwoBarPiece();
        c.breakIt(score);
        EXPECT_FALSE(CheckScoreInvariants(score).empty()) << c.what;
    }
}

// The dump writes one line per table entry, such as "On voice slot [codes]". Writing the read-back
// model must reproduce the text byte for byte.
TEST(ScoreDump, WritesAndReadsBackTheSameModel) {
    const ScoreModel score = TwoBarPiece();
    const std::string dump = WriteScoreDump(score);
    EXPECT_NE(dump.find("On 0 1 [Cn4En4-11-12]\n"), std::string::npos);
    // An empty slot 0 is still written, with empty brackets.
    EXPECT_NE(dump.find("Off 1 0 []\n"), std::string::npos);
    EXPECT_NE(dump.find("Bar 1 1 2 2\n"), std::string::npos);
    ScoreModel back;
    std::string error;
    ASSERT_TRUE(ReadScoreDump(dump, back, error)) << error;
    EXPECT_EQ(WriteScoreDump(back), dump);
}

TEST(ScoreDump, RefusesMalformedLinesWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"LastBar 2\nVoiceCount x\n", "line 2:"},
        {"LastBar 2001\n", "line 1:"},
        {"On 0 1 Cn4-11\n", "line 1:"},
        {"\nOn 2 1 [Cn4-11]\n", "line 2:"},
        {"On 0 0 [Cn4-11]\n", "line 1:"},
        {"Bar 0 0 1 40000\n", "line 1:"},
        {"Bar 0 0 2001 1\n", "line 1:"},
        {"SlotCount 0 100001\n", "line 1:"},
        {"Tempo 120\n", "line 1:"},
    };
    for (const auto& [text, where] : cases) {
        ScoreModel score;
        std::string error;
        EXPECT_FALSE(ReadScoreDump(text, score, error)) << text;
        // rfind with start 0 matches only at position 0, so this is a prefix test.
        EXPECT_EQ(error.rfind(where, 0), 0u) << text << " -> " << error;
    }
}

}  // namespace
}  // namespace tap
