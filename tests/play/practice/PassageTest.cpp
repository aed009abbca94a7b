// What "Listen from here" plays: the slots of both hands from a bar, at their times scaled by
// the tempo factor, every note it starts ended.
#include <gtest/gtest.h>

#include <map>

#include "KeyMessages.h"
#include "PracticePiece.h"
#include "ScoreDumps.h"
#include "play/TimedPlayer.h"

namespace tap::test {
namespace {

// Right hand: two slots a bar; left hand: one a bar; four bars of 1000 ms.
const PracticePiece kPiece{{std::vector<int>{2, 2, 2, 2}, std::vector<int>{1, 1, 1, 1}}};

// Each test loads its own score from the dump and takes the piece's slot times; a failed load is
// reported but the test goes on.
struct Loaded {
    ScoreModel score;
    SlotTimes times = kPiece.Times();
    Loaded() { EXPECT_TRUE(LoadScoreDump(kPiece.Dump(), score)); }
};

struct PassageCase {
    const char* name;
    int fromBar;
    double tempoPercent;
    std::vector<std::pair<std::int64_t, int>> expectedPresses;  // (ms, pitch) of every note-on, in order
};

// Bars last 1000 ms. Hand 0 has a slot every 500 ms (8 in all) and hand 1 one a bar (4). Times
// count from the start bar and divide by tempo/100. From bar 3 at 50 percent, slot 6 lies 500 ms
// into the bar and comes at 1000 ms. At 200 percent, bar 4's second slot comes at 250 ms.
const PassageCase kCases[] = {
    {"FromTheStartAtItsOwnTempo", 1, 100,
     {{0, SlotNote(0, 1)}, {0, SlotNote(1, 1)}, {500, SlotNote(0, 2)}, {1000, SlotNote(0, 3)}, {1000, SlotNote(1, 2)},
      {1500, SlotNote(0, 4)}, {2000, SlotNote(0, 5)}, {2000, SlotNote(1, 3)}, {2500, SlotNote(0, 6)},
      {3000, SlotNote(0, 7)}, {3000, SlotNote(1, 4)}, {3500, SlotNote(0, 8)}}},
    {"FromBarThreeAtHalfTempo", 3, 50,
     {{0, SlotNote(0, 5)}, {0, SlotNote(1, 3)}, {1000, SlotNote(0, 6)}, {2000, SlotNote(0, 7)}, {2000, SlotNote(1, 4)},
      {3000, SlotNote(0, 8)}}},
    {"LastBarTwiceAsFast", 4, 200, {{0, SlotNote(0, 7)}, {0, SlotNote(1, 4)}, {250, SlotNote(0, 8)}}},
};

// Lets gtest print a failing case by its name.
void PrintTo(const PassageCase& c, std::ostream* os) { *os << c.name; }

class ListeningPassage : public ::testing::TestWithParam<PassageCase> {};

TEST_P(ListeningPassage, SoundsEverySlotAtItsTimeAndEndsEveryNote) {
    const PassageCase& c = GetParam();
    const Loaded piece;
    PassageOptions options;
    options.fromBar = c.fromBar;
    options.tempoPercent = c.tempoPercent;
    // PlayPassageOffline gives each message a time in ns without waiting on a real clock.
    const std::vector<SentNote> sent = PlayPassageOffline(BuildPassage(piece.score, piece.times, options));

    std::vector<std::pair<std::int64_t, int>> presses;
    std::map<int, int> sounding;
    std::int64_t last = 0;
    for (const SentNote& s : sent) {
        EXPECT_GE(s.ns, last) << "messages in time order";
        last = s.ns;
        // Each note-on raises its pitch's count, and any other message must lower a count above 0.
        // All counts ending at 0 shows every started note is ended exactly once.
        if (IsSoundingOn(s.message)) {
            // ns / 1000000 truncates to whole ms, which the expected times use.
            presses.emplace_back(s.ns / 1000000, Pitch(s.message));
            ++sounding[Pitch(s.message)];
        } else {
            EXPECT_GT(sounding[Pitch(s.message)], 0) << "a note-off for a note not sounding";
            --sounding[Pitch(s.message)];
        }
    }
    EXPECT_EQ(presses, c.expectedPresses);
    for (const auto& [pitch, count] : sounding) EXPECT_EQ(count, 0) << "pitch " << pitch << " left sounding";
}

INSTANTIATE_TEST_SUITE_P(Passages, ListeningPassage, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Reads the built passage directly, without playing it, and keeps the last press velocity per
// pitch.
TEST(ListeningPassage, VoiceLevelsOfEachBarSoftenItsNotes) {
    const Loaded piece;
    BalanceLevels levels;
    // Indexed by bar number, so size 5 reaches bar 4.
    levels.bars.resize(5);
    levels.bars[2] = {{1, 50}};   // bar 2: voice 1 (right hand) half as loud
    // A level of 0 undoes bar 2's softening. Slots 3–4 (bar 2) come at 50, while slot 5 (bar 3) is
    // back at 100.
    levels.bars[3] = {{1, 0}};    // bar 3: as played again
    PassageOptions options;
    options.velocity = 100;
    options.levels = &levels;
    std::map<int, int> velocityOfPitch;
    for (const TimedNote& note : BuildPassage(piece.score, piece.times, options))
        if (note.press && note.message != 0) velocityOfPitch[Pitch(note.message)] = static_cast<int>(note.message >> 16);
    EXPECT_EQ(velocityOfPitch[SlotNote(0, 2)], 100);
    EXPECT_EQ(velocityOfPitch[SlotNote(0, 3)], 50);
    EXPECT_EQ(velocityOfPitch[SlotNote(0, 4)], 50);
    EXPECT_EQ(velocityOfPitch[SlotNote(0, 5)], 100);
    EXPECT_EQ(velocityOfPitch[SlotNote(1, 2)], 100);  // voice 2 keeps its touch
}

}  // namespace
}  // namespace tap::test
