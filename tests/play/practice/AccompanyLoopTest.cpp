// The hand the program plays when the player goes back to a loop's first bar: it goes back with
// them, what it still sounds released, in the tempo it heard, with no count-in again; and it
// never plays on past the loop's last bar to wait there.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

#include "KeyMessages.h"
#include "PracticePiece.h"
#include "ScoreDumps.h"
#include "play/Accompanist.h"

namespace tap::test {
namespace {

// The player taps the right hand (one chord a bar), the program plays the left (two a bar,
// on the bar's first and third beats, each held to the next).
const PracticePiece kPiece{{std::vector<int>{1, 1, 1, 1}, std::vector<int>{2, 2, 2, 2}}};

SlotTimes PieceTimes(const PracticePiece& piece) {
    SlotTimes times = piece.Times();
    times.bars = {0};  // bar 0 takes no time
    for (int bar = 1; bar <= piece.Bars() + 1; ++bar) times.bars.push_back((bar - 1) * kBarMs);
    for (int beat = 0; beat < 4 * piece.Bars(); ++beat) times.beats.push_back(beat * kBarMs / 4);
    return times;
}

// The loop set while the tests' tapping goes round bars 2 and 3.
constexpr LoopRange kLoop{2, 3};

// A note of the program's hand: its left-hand slot, when it was struck and when released.
struct Sounded {
    int slot;
    long long onMs;
    long long offMs;
    friend bool operator==(const Sounded&, const Sounded&) = default;
};

void PrintTo(const Sounded& s, std::ostream* os) { *os << "slot " << s.slot << " " << s.onMs << "-" << s.offMs; }

struct Heard {
    std::vector<Sounded> notes;
    std::vector<std::pair<long long, int>> clicks;  // (ms, percussion note) of each click struck
};

long long Ms(std::int64_t ns) { return std::llround(static_cast<double>(ns) / 1e6); }

// The accompanist of piece's left hand, following the right, within the loop.
Accompanist AccompanistOf(const PracticePiece& piece, bool countIn = false) {
    const ScoreModel score = ScoreFromDump(piece.Dump());
    const SlotTimes times = PieceTimes(piece);
    PassageOptions options;
    options.hands = {false, true};
    options.metronome = countIn;
    options.countIn = countIn;
    Accompanist accompanist(BuildPassage(score, times, options), times.on[kRightHand]);
    PassageOptions whole = options;
    whole.fromBar = 0;
    whole.countIn = false;
    accompanist.FollowJumps(BuildPassage(score, times, whole), times.bars);
    accompanist.Loop(kLoop);
    if (countIn) accompanist.CountIn(0, 0);
    return accompanist;
}

// The accompaniment of taps given as (right-hand slot, piece ms, bar jumped to or -1), each
// tap at ratio times its piece ms.
Heard Accompany(const std::vector<PlayerTap>& pieceTaps, double ratio, bool countIn = false,
                const PracticePiece& piece = kPiece) {
    Accompanist accompanist = AccompanistOf(piece, countIn);
    std::vector<PlayerTap> taps;
    for (PlayerTap tap : pieceTaps) {
        tap.ns = std::llround(static_cast<double>(tap.ns) * ratio) + (countIn ? std::llround(kBarMs * 1e6) : 0);
        taps.push_back(tap);
    }
    Heard heard;
    std::map<int, std::size_t> sounding;  // pitch -> index in heard.notes
    for (const SentNote& s : AccompanyOffline(accompanist, taps)) {
        if (IsClick(s.message)) {
            if (IsSoundingOn(s.message)) heard.clicks.emplace_back(Ms(s.ns), Pitch(s.message));
            continue;
        }
        const int pitch = Pitch(s.message);
        if (IsSoundingOn(s.message)) {
            EXPECT_EQ(sounding.count(pitch), 0u) << "pitch " << pitch << " struck again at " << Ms(s.ns) << " ms";
            sounding[pitch] = heard.notes.size();
            heard.notes.push_back({pitch - kLeftBase, Ms(s.ns), -1});
        } else if (const auto it = sounding.find(pitch); it != sounding.end()) {
            heard.notes[it->second].offMs = Ms(s.ns);
            sounding.erase(it);
        }
    }
    EXPECT_TRUE(sounding.empty()) << "notes left sounding";
    return heard;
}

constexpr std::int64_t kMs = 1'000'000;

TEST(AccompanyLoop, TheProgramsHandGoesBackToTheLoopsFirstBarWithThePlayer) {
    struct Case {
        const char* what;
        std::vector<PlayerTap> taps;  // times in the piece's ms, before the ratio
        double ratio;
        std::vector<Sounded> notes;   // at the ratio's times
    };
    // Loop 2-3: the right hand's slots 2 and 3 are bars 2 and 3; the wrap is slot 2 again.
    const Case cases[] = {
        {"in step, at the piece's tempo",
         {{1, 0}, {2, 1000 * kMs}, {3, 2000 * kMs}, {2, 3000 * kMs, 2}, {3, 4000 * kMs}},
         1.0,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1000, 1500}, {4, 1500, 2000}, {5, 2000, 2500}, {6, 2500, 3000},
          {3, 3000, 3500}, {4, 3500, 4000}, {5, 4000, 4500}, {6, 4500, 5000}}},
        {"in step, slower than written: the tempo heard goes on after the wrap",
         {{1, 0}, {2, 1000 * kMs}, {3, 2000 * kMs}, {2, 3000 * kMs, 2}, {3, 4000 * kMs}},
         1.5,
         // Until the second tap the hand plays at the piece's own tempo.
         {{1, 0, 500}, {2, 500, 1000}, {3, 1500, 2250}, {4, 2250, 3000}, {5, 3000, 3750}, {6, 3750, 4500},
          {3, 4500, 5250}, {4, 5250, 6000}, {5, 6000, 6750}, {6, 6750, 7500}}},
        {"the player behind, pausing before the wrap: the hand waits, then starts the bar with them",
         {{1, 0}, {2, 1000 * kMs}, {3, 2000 * kMs}, {2, 4000 * kMs, 2}, {3, 5000 * kMs}},
         1.0,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1000, 1500}, {4, 1500, 2000}, {5, 2000, 2500}, {6, 2500, 3000},
          {3, 4000, 4500}, {4, 4500, 5000}, {5, 5000, 5500}, {6, 5500, 6000}}},
        {"the player ahead, wrapping early: what sounds is released, the rest of bar 3 left out",
         {{1, 0}, {2, 1000 * kMs}, {3, 2000 * kMs}, {2, 2200 * kMs, 2}, {3, 3200 * kMs}},
         1.0,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1000, 1500}, {4, 1500, 2000}, {5, 2000, 2200},
          {3, 2200, 2700}, {4, 2700, 3200}, {5, 3200, 3700}, {6, 3700, 4200}}},
        {"a loop of one bar, wrapped twice",
         {{1, 0}, {2, 1000 * kMs}, {2, 2000 * kMs, 2}, {2, 3000 * kMs, 2}},
         1.0,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1000, 1500}, {4, 1500, 2000}, {3, 2000, 2500}, {4, 2500, 3000},
          {3, 3000, 3500}, {4, 3500, 4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Accompany(c.taps, c.ratio).notes, c.notes);
    }
}

// With a count-in and the metronome: one bar of clicks before the first tap, then the beats of
// the bars played; after the wrap, the loop's first bar's beats again, with no count-in before.
TEST(AccompanyLoop, AfterAWrapTheClicksGoOnWithTheLoopsBeatsWithoutACountIn) {
    const Heard heard = Accompany({{1, 0}, {2, 1000 * kMs}, {2, 2000 * kMs, 2}}, 1.0, true);
    std::vector<std::pair<long long, int>> expected;
    const auto bar = [&](long long startMs) {
        for (int beat = 0; beat < 4; ++beat)
            expected.emplace_back(startMs + beat * 250, beat == 0 ? kClickAccentNote : kClickNote);
    };
    bar(0);     // the count-in
    bar(1000);  // bar 1
    bar(2000);  // bar 2
    bar(3000);  // bar 2 again, after the wrap
    EXPECT_EQ(heard.clicks, expected);
    EXPECT_EQ(heard.notes, (std::vector<Sounded>{{1, 1000, 1500}, {2, 1500, 2000}, {3, 2000, 2500},
                                                 {4, 2500, 3000}, {3, 3000, 3500}, {4, 3500, 4000}}));
}

// The right hand rests in bar 4, right after the loop: the player's next chord after bar 3 lies
// in bar 5, yet the program's hand stops at the loop's end and waits there for the wrap.
const PracticePiece kRestAfterLoop{{std::vector<int>{1, 1, 1, 0, 1}, std::vector<int>{2, 2, 2, 2, 2}}};
// The right hand has nothing in the loop: the player's presses there sound nothing and never
// wrap it, so the program's hand plays the loop's bars once and stops at its end.
const PracticePiece kRestInLoop{{std::vector<int>{1, 0, 0, 0, 1}, std::vector<int>{2, 2, 2, 2, 2}}};

TEST(AccompanyLoop, TheProgramsHandNeverPlaysPastTheLoopsLastBar) {
    struct Case {
        const char* what;
        const PracticePiece* piece;
        std::vector<PlayerTap> taps;  // times in the piece's ms, before the ratio
        double ratio;
        std::vector<Sounded> notes;   // at the ratio's times
    };
    const Case cases[] = {
        {"the player pausing before the wrap: bar 4 is not played meanwhile",
         &kRestAfterLoop,
         {{1, 0}, {2, 1000 * kMs}, {3, 2000 * kMs}, {2, 4000 * kMs, 2}, {3, 5000 * kMs}},
         1.0,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1000, 1500}, {4, 1500, 2000}, {5, 2000, 2500}, {6, 2500, 3000},
          {3, 4000, 4500}, {4, 4500, 5000}, {5, 5000, 5500}, {6, 5500, 6000}}},
        {"slower than written, wrapping in time",
         &kRestAfterLoop,
         {{1, 0}, {2, 1000 * kMs}, {3, 2000 * kMs}, {2, 3000 * kMs, 2}, {3, 4000 * kMs}},
         1.5,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1500, 2250}, {4, 2250, 3000}, {5, 3000, 3750}, {6, 3750, 4500},
          {3, 4500, 5250}, {4, 5250, 6000}, {5, 6000, 6750}, {6, 6750, 7500}}},
        {"the player's last tap in the loop's last bar: the hand stops at the loop's end",
         &kRestAfterLoop,
         {{1, 0}, {2, 1000 * kMs}, {3, 2000 * kMs}},
         1.0,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1000, 1500}, {4, 1500, 2000}, {5, 2000, 2500}, {6, 2500, 3000}}},
        {"the player's hand without a chord in the loop: its bars once, then silence",
         &kRestInLoop,
         {{1, 0}},
         1.0,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1000, 1500}, {4, 1500, 2000}, {5, 2000, 2500}, {6, 2500, 3000}}},
        {"... whatever the player presses meanwhile, which sounds nothing and moves them nowhere",
         &kRestInLoop,
         {{1, 0}, {1, 1200 * kMs}, {1, 2700 * kMs}, {1, 4000 * kMs}},
         1.0,
         {{1, 0, 500}, {2, 500, 1000}, {3, 1000, 1500}, {4, 1500, 2000}, {5, 2000, 2500}, {6, 2500, 3000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Accompany(c.taps, c.ratio, false, *c.piece).notes, c.notes);
    }
}

// The loop changed while the hand waits at its end, as the engine reads it: set off or moved
// past bar 4, bar 4 falls due at once (the tempo heard put it at 3000 ms); made shorter, the
// hand still waits.
TEST(AccompanyLoop, AChangedLoopMovesWhereTheHandWaits) {
    struct Case {
        const char* what;
        LoopRange loop;
        std::int64_t dueMs;  // when the first note of bar 4 falls due; -1: it waits
    };
    const Case cases[] = {
        {"the loop ended", {0, 0}, 3000},
        {"the loop made longer", {2, 4}, 3000},
        {"the loop moved to bar 4", {4, 5}, 3000},
        {"the loop made shorter", {2, 2}, -1},
        {"the same loop", kLoop, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Accompanist accompanist = AccompanistOf(kRestAfterLoop);
        for (const PlayerTap tap : std::vector<PlayerTap>{{1, 0}, {2, 1000 * kMs}, {3, 2000 * kMs}})
            EXPECT_FALSE(accompanist.Tap(tap));
        while (accompanist.Due(3000 * kMs) != nullptr) {
        }
        ASSERT_EQ(accompanist.NextDueNs(), kNever) << "the hand waits at the loop's end";
        accompanist.Loop(c.loop);
        EXPECT_EQ(accompanist.NextDueNs(), c.dueMs < 0 ? kNever : c.dueMs * kMs);
        if (c.dueMs >= 0) {
            const TimedNote* note = accompanist.Due(c.dueMs * kMs);
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(Pitch(note->message) - kLeftBase, 7) << "bar 4's first chord";
        }
    }
}

}  // namespace
}  // namespace tap::test
