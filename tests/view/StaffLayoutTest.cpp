/*
 * Checks the staff notation built from a score. BuildStaffPiece turns slots, their times and the
 * bar, metre and key marks into bars, columns, chords and note heads, each with its spelling and
 * sign. LayOutStaffPage sets a run of bars out as justified systems within an area. MomentOf and
 * StateOfHead give each head its state for given positions, NextPageStart and FollowStaff decide
 * when the page turns, and DescribeStaff writes one line for each drawn element. The local Build
 * helper makes all inputs in 4/4 at 500 ms a crotchet, so every expected time is bar-and-beat
 * arithmetic. At packs tap counts, release counts and held keys into Positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "score/PitchCodes.h"
#include "view/StaffDescription.h"
#include "view/StaffFollow.h"
#include "view/StaffPage.h"
#include "view/StaffPiece.h"
#include "view/StaffState.h"
#include "view/ViewSpelling.h"

namespace tap {
namespace {

// 120 crotchets a minute gives 500 ms a crotchet and 2000 ms a 4/4 bar. Every ms value expected
// below is arithmetic on these two constants.
constexpr double kCrotchetMs = 500;
constexpr double kBarMs = 4 * kCrotchetMs;

// One slot of a hand: its bar (from 1), its start and length in crotchets, its pitch codes.
struct Written {
    // 0 is the right hand and 1 the left, as the tests index them with kRightHand and kLeftHand.
    int hand;
    int bar;
    double beat;
    double beats;
    // Pitch codes of three characters each, such as Cn5 or F#5; Build counts a slot's notes as the
    // string's length divided by three.
    std::string codes;
};

// A piece in 4/4 at 120 crotchets a minute, each slot's release silencing its own notes at its
// end; the bar lines and the time signature given as a reader gives them.
struct Built {
    ScoreModel score;
    // Strike and release times per hand, indexed by slot number.
    SlotTimes times;
    ScoreMarks marks;
};

// Numbers each hand's slots from 1 in time order, gives each slot its strike and release time,
// then points every bar at its first slot.
Built Build(std::vector<Written> slots, int bars, std::vector<KeyMark> keys = {}) {
    Built b;
    b.score.LastBar = bars;
    b.score.VoiceCount = 2;
    // Sorting by bar and then by beat numbers the slots in time order, whatever order a case lists
    // them in. Because the sort is stable, slots at the same time keep their listed order.
    std::stable_sort(slots.begin(), slots.end(),
                     [](const Written& x, const Written& y) { return x.bar != y.bar ? x.bar < y.bar : x.beat < y.beat; });
    for (int hand = 0; hand < 2; ++hand) {
        auto& on = b.times.on[static_cast<std::size_t>(hand)];
        auto& off = b.times.off[static_cast<std::size_t>(hand)];
        // The leading 0 stands in for slot 0, so on[s] and off[s] hold the times of slot s.
        on = {0};
        off = {0};
        int slot = 0;
        // Indexed by bar number; 0 means the hand has no slot in that bar yet.
        std::vector<int> firstOfBar(static_cast<std::size_t>(bars) + 2, 0);
        for (const Written& w : slots) {
            if (w.hand != hand) continue;
            ++slot;
            // Only the first slot met in a bar is kept, and after the sort that is the bar's
            // earliest slot.
            if (firstOfBar[static_cast<std::size_t>(w.bar)] == 0) firstOfBar[static_cast<std::size_t>(w.bar)] = slot;
            std::string voices;
            // Appends one -11 for each three-character code, giving the strike string's voice
            // part, as in C#5En5-11-11.
            for (std::size_t i = 0; i < w.codes.size() / 3; ++i) voices += "-11";
            b.score.SetSlotNotesOn(hand, slot, w.codes + voices);
            b.score.SetSlotNotesOff(hand, slot, w.codes);
            // For example, bar 2 beat 2 starts at 2000 + 2 * 500 = 3000 ms, and a half note struck
            // there is released at 4000 ms.
            const double start = (w.bar - 1) * kBarMs + w.beat * kCrotchetMs;
            on.push_back(start);
            off.push_back(start + w.beats * kCrotchetMs);
        }
        b.score.SlotCount[static_cast<std::size_t>(hand)] = slot;
        // Walking the bars backwards, a bar without slots takes the first slot of the next bar
        // that has one, and bars after the last slot take slot + 1. With slots 1 and 2 in bar 1
        // and slot 3 in bar 3, bar 3 gets 3, bar 2 also gets 3, and bar 1 gets 1.
        int next = slot + 1;
        for (int bar = bars; bar >= 1; --bar) {
            if (firstOfBar[static_cast<std::size_t>(bar)] > 0) next = firstOfBar[static_cast<std::size_t>(bar)];
            // Both kinds of bar entry get the same first slot.
            for (int kind = 0; kind < 2; ++kind) b.score.SetBarFirstSlot(hand, kind, bar, next);
        }
    }
    // Bar line times run from index 0 to bars + 1, with bar 1 starting at 0 ms. Index 0 holds
    // -2000, and index bars + 1 holds the end of the last bar.
    for (int bar = 0; bar <= bars + 1; ++bar) b.marks.barMs.push_back((bar - 1) * kBarMs);
    // One metre entry, at bar 1; the description test reads it back as time 4/4.
    b.marks.meters = {{1, 4, 4}};
    b.marks.keys = std::move(keys);
    return b;
}

// written true keeps each code's own spelling. false treats the codes as sounding notes to be
// respelled by key.
StaffPiece PieceOf(const Built& b, bool written = true) { return BuildStaffPiece(b.score, b.times, b.marks, written); }

// Finds the chord that the slot strikes and returns its index-th head, since a chord's heads are
// stored in a row starting at firstHead.
const StaffHead& HeadOf(const StaffPiece& piece, int hand, int slot, int index = 0) {
    const StaffChord* chord = piece.ChordOf(hand, slot);
    EXPECT_NE(chord, nullptr) << "hand " << hand << " slot " << slot;
    return piece.heads[static_cast<std::size_t>(chord->firstHead + index)];
}

// on counts each hand's struck chords, and off counts its released chords, defaulting to on so
// that everything struck is released. held marks keys that are down in two 64-bit words: note 74
// sets bit 10 of the second word, and note 48 sets bit 48 of the first.
Positions At(int right, int left, std::vector<int> held = {}, int rightOff = -1, int leftOff = -1) {
    Positions at;
    at.on = {right, left};
    at.off = {rightOff < 0 ? right : rightOff, leftOff < 0 ? left : leftOff};
    for (int note : held) at.held[static_cast<std::size_t>(note / 64)] |= std::uint64_t{1} << (note % 64);
    return at;
}

// Bar 1: right hand a half note, two crotchets; left hand a whole note. Bar 2: right hand four
// crotchets F#5 F#5 Fn5 F#5 (signs where the bar has not given them), left hand a rest then a
// half note. Bar 3: right hand F#5 again (a new bar: its sign again), left hand nothing.
Built Rhythms() {
    // Right slots 1 to 8 span 0-1000, 1000-1500 and 1500-2000 ms, then 500 ms each from 2000 to
    // 4000, then 4000-6000. Left slot 1 spans 0-2000 and slot 2 spans 3000-4000.
    return Build({{0, 1, 0, 2, "Cn5"}, {0, 1, 2, 1, "Dn5"}, {0, 1, 3, 1, "En5"},
                  {1, 1, 0, 4, "Cn3Gn3"},
                  {0, 2, 0, 1, "F#5"}, {0, 2, 1, 1, "F#5"}, {0, 2, 2, 1, "Fn5"}, {0, 2, 3, 1, "F#5"},
                  {1, 2, 2, 2, "Gn2"},
                  {0, 3, 0, 4, "F#5"}},
                 3);
}

TEST(StaffPiece, SpacingFollowsTheWrittenTime) {
    const StaffPiece piece = PieceOf(Rhythms());
    ASSERT_EQ(piece.bars.size(), 3U);
    const StaffBar& bar = piece.bars[0];
    ASSERT_EQ(bar.columnCount, 3);  // beats 0, 2 and 3, both hands sharing the first
    const auto offset = [&](int c) { return piece.columns[static_cast<std::size_t>(bar.firstColumn + c)].offset; };
    // The half note lasts twice as long as the crotchet, but its gap need only be more than 1.5
    // times as wide, so spacing is not required to grow linearly with time.
    EXPECT_GT(offset(1) - offset(0), 1.5 * (offset(2) - offset(1))) << "a half note takes more room than a crotchet";
    EXPECT_EQ(HeadOf(piece, kRightHand, 1).ms, 0);
    EXPECT_EQ(piece.chords[static_cast<std::size_t>(piece.chordOfSlot[kLeftHand][1])].column, bar.firstColumn)
        << "notes struck together share a column";
    // The left hand's rest leaves a gap: its half note stands at the third beat's column.
    const StaffChord* late = piece.ChordOf(kLeftHand, 2);
    ASSERT_NE(late, nullptr);
    // The left hand's second slot starts at bar 2 beat 2: 2000 + 2 * 500 = 3000 ms.
    EXPECT_EQ(piece.columns[static_cast<std::size_t>(late->column)].ms, kBarMs + 2 * kCrotchetMs);
}

TEST(StaffPiece, HeadsShowLengthStaffAndSigns) {
    const StaffPiece piece = PieceOf(Rhythms());
    struct Expect {
        int hand, slot, index;
        const char* name;
        StaffKind staff;
        bool hollow;
        int accidental;
        double endMs;
    };
    const Expect table[] = {
        {0, 1, 0, "C5", StaffKind::Treble, true, kNoAccidental, 1000},  // half note
        {0, 2, 0, "D5", StaffKind::Treble, false, kNoAccidental, 1500},
        {1, 1, 0, "C3", StaffKind::Bass, true, kNoAccidental, 2000},
        {1, 1, 1, "G3", StaffKind::Bass, true, kNoAccidental, 2000},
        {0, 4, 0, "F#5", StaffKind::Treble, false, 1, 2500},            // the bar's first F#
        {0, 5, 0, "F#5", StaffKind::Treble, false, kNoAccidental, 3000},  // already sharp in the bar
        {0, 6, 0, "F5", StaffKind::Treble, false, 0, 3500},             // a natural cancels it
        {0, 7, 0, "F#5", StaffKind::Treble, false, 1, 4000},
        {0, 8, 0, "F#5", StaffKind::Treble, true, 1, 6000},             // a new bar writes it again
    };
    // accidental is kNoAccidental for no sign, 1 for a sharp and 0 for a natural; hollow marks the
    // half and whole notes. Build makes each slot release only its own notes, so releaseSlot
    // equals the slot.
    for (const Expect& e : table) {
        const StaffHead& head = HeadOf(piece, e.hand, e.slot, e.index);
        EXPECT_EQ(PitchName(head.pitch), e.name) << e.hand << "/" << e.slot;
        EXPECT_EQ(head.staff, e.staff) << e.name;
        EXPECT_EQ(head.hollow, e.hollow) << e.name;
        EXPECT_EQ(head.accidental, e.accidental) << e.name << " slot " << e.slot;
        EXPECT_EQ(head.endMs, e.endMs) << e.name;
        EXPECT_EQ(head.releaseSlot, e.slot) << e.name;
    }
}

TEST(StaffPiece, KeySignatureGivesTheSignsOfItsNotes) {
    // In G major the F# needs no sign and the F natural does.
    const StaffPiece piece = PieceOf(Build({{0, 1, 0, 1, "F#5"}, {0, 1, 1, 1, "Fn5"}, {0, 1, 2, 1, "F#5"}}, 1, {{1, 1, false}}));
    EXPECT_EQ(HeadOf(piece, kRightHand, 1).accidental, kNoAccidental);
    EXPECT_EQ(HeadOf(piece, kRightHand, 2).accidental, 0);
    EXPECT_EQ(HeadOf(piece, kRightHand, 3).accidental, 1);
    // A key mark was given, so no key is estimated.
    EXPECT_FALSE(piece.estimatedKey);
}

TEST(StaffPiece, SoundingNotesAreSpelledInTheEstimatedKey) {
    // A tune in Ab given as sounding notes (the MIDI path's codes write C#): spelled as Db.
    std::vector<Written> slots;
    // MIDI note numbers, four to a bar: bar 1 + i / 4 at beat i % 4. So right slot 4 is tune[3] =
    // 73, and slot 8 is tune[7] = 66.
    const int tune[] = {68, 72, 75, 73, 72, 70, 68, 66, 68, 65, 73, 75, 80, 68};
    for (int i = 0; i < 14; ++i) slots.push_back({0, 1 + i / 4, static_cast<double>(i % 4), 1, NoteToPitchCode(tune[i])});
    slots.push_back({1, 1, 0, 4, NoteToPitchCode(44) + NoteToPitchCode(51)});
    // Left slot 2 is the bar-2 chord, whose lower note 49 is spelled Db3.
    slots.push_back({1, 2, 0, 4, NoteToPitchCode(49) + NoteToPitchCode(56)});
    const StaffPiece piece = PieceOf(Build(slots, 4), false);
    EXPECT_TRUE(piece.estimatedKey);
    // -4 fifths means four flats.
    EXPECT_EQ(piece.bars[0].key.fifths, -4);
    EXPECT_EQ(PitchName(HeadOf(piece, kRightHand, 4).pitch), "Db5");
    EXPECT_EQ(PitchName(HeadOf(piece, kLeftHand, 2).pitch), "Db3");
    EXPECT_EQ(HeadOf(piece, kRightHand, 4).accidental, kNoAccidental) << "the key signature gives the flat";
    EXPECT_EQ(PitchName(HeadOf(piece, kRightHand, 8).pitch), "Gb4") << "a note outside the key, nearest the key";
    EXPECT_EQ(HeadOf(piece, kRightHand, 8).accidental, -1);
}

TEST(StaffPiece, SecondsInAChordStandBesideEachOther) {
    // Of three stacked seconds only the middle head moves aside, while C and E, a third apart,
    // keep their column.
    const StaffPiece piece = PieceOf(Build({{0, 1, 0, 1, "Cn5Dn5En5"}}, 1));
    EXPECT_FALSE(HeadOf(piece, kRightHand, 1, 0).shifted);
    EXPECT_TRUE(HeadOf(piece, kRightHand, 1, 1).shifted);
    EXPECT_FALSE(HeadOf(piece, kRightHand, 1, 2).shifted);
}

// The chords of both hands at one time share a column: heads a second apart or in unison on one
// staff stand side by side so neither hides the other; a third apart, or on two staves, they do not.
struct ColumnCase {
    const char* what;
    const char* right;
    const char* left;
    bool apart;  // the two hands' heads stand at different x
};
class ColumnOfBothHands : public ::testing::TestWithParam<ColumnCase> {};
TEST_P(ColumnOfBothHands, SecondsStandBesideEachOther) {
    const ColumnCase& c = GetParam();
    const StaffPiece piece = PieceOf(Build({{0, 1, 0, 1, c.right}, {1, 1, 0, 1, c.left}}, 1));
    // Lays the piece out from bar index 0 in a 900 by 300 area at the origin.
    const StaffPage page = LayOutStaffPage(piece, {0, 0, 900, 300}, 0);
    const StaffSystem& system = page.systems.front();
    const auto x = [&](int hand) {
        const StaffChord& chord = *piece.ChordOf(hand, 1);
        return page.XOfHead(piece, system, chord, piece.heads[static_cast<std::size_t>(chord.firstHead)]);
    };
    // Heads that stand apart must be at least one head width apart, less a small rounding
    // allowance; heads that do not must share exactly the same x.
    const double gap = std::abs(x(kRightHand) - x(kLeftHand));
    if (c.apart)
        EXPECT_GE(gap, StaffPage::kHeadWidthSpaces * page.space - 0.01) << c.what;
    else
        EXPECT_EQ(gap, 0) << c.what;
}
INSTANTIATE_TEST_SUITE_P(
    Heads, ColumnOfBothHands,
    ::testing::Values(ColumnCase{"E4 and F4 on the treble staff", "En4", "Fn4", true},
                      ColumnCase{"G4 in unison on the treble staff", "Gn4", "Gn4", true},
                      ColumnCase{"the right hand's A2 beside the left hand's B2 on the bass staff", "An2", "Bn2", true},
                      ColumnCase{"E4 and G4, a third", "En4", "Gn4", false},
                      ColumnCase{"C4 and D4 on two staves", "Cn4", "Dn4", false}));

// A key change draws naturals for the signs the new key drops, and the notes of the bars after
// it take signs from the new key: an F# after a change from G to C major needs its sharp again.
TEST(StaffPiece, AKeyChangeCancelsTheSignsItDrops) {
    struct Change {
        int from, to;
        int first, count;
    };
    // CancelledBy gives the run of the old key's signs to cancel, counted in the order they are
    // written. Going from three sharps to one cancels the second and third (first 1, count 2), and
    // from three sharps to none cancels all three. Going from two flats to three sharps cancels
    // both flats. Going to more signs of the same kind cancels none.
    for (const Change& c : {Change{3, 0, 0, 3}, Change{3, 1, 1, 2}, Change{-2, 3, 0, 2}, Change{1, 3, 0, 0},
                            Change{-4, -1, 1, 3}, Change{0, 2, 0, 0}}) {
        const CancelledSigns cancelled = CancelledBy(c.from, c.to);
        EXPECT_EQ(cancelled.first, c.first) << c.from << " to " << c.to;
        EXPECT_EQ(cancelled.count, c.count) << c.from << " to " << c.to;
    }
    // With key marks given, the written spelling and the sounding spelling must both produce the
    // same signs.
    for (bool written : {true, false}) {
        // G major at bar 1, C at bar 2 and G again at bar 3. The F# in bar 2 is followed by an F
        // natural in the same bar.
        const Built built = Build({{0, 1, 0, 1, "F#5"}, {0, 2, 0, 1, "F#5"}, {0, 2, 1, 1, "Fn5"}, {0, 3, 0, 1, "Fn5"}}, 3,
                                  {{1, 1, false}, {2, 0, false}, {3, 1, false}});
        const StaffPiece piece = PieceOf(built, written);
        EXPECT_EQ(HeadOf(piece, kRightHand, 1).accidental, kNoAccidental) << "G major gives the sharp";
        EXPECT_EQ(HeadOf(piece, kRightHand, 2).accidental, 1) << "C major no longer gives it";
        EXPECT_EQ(HeadOf(piece, kRightHand, 3).accidental, 0) << "the bar's sharp is cancelled";
        EXPECT_EQ(HeadOf(piece, kRightHand, 4).accidental, 0) << "G major again: F needs its natural";
        // fromFifths records the key that bar index 1 changes from.
        EXPECT_EQ(piece.bars[1].fromFifths, 1);
        // 1600 pixels is wide enough for all three bars to share one system.
        const StaffPage page = LayOutStaffPage(piece, {0, 0, 1600, 300}, 0);
        ASSERT_EQ(page.systems.front().lastBar, 2);
        const std::vector<std::string> lines = DescribeStaff(piece, page, MomentOf(piece, At(0, 0)));
        // Counts the lines with a given prefix, the first word of each line naming its element.
        const auto starts = [&](const std::string& start) {
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        };
        EXPECT_EQ(starts("naturals 1 "), 1) << "the change to C major cancels F#";
        EXPECT_EQ(starts("naturals "), 1) << "the change back to G major adds a sign and cancels none";
        EXPECT_EQ(starts("key 0 "), 1);
        // The naturals stand between the bar line and the first note.
        const StaffSystem& system = page.systems.front();
        // The first natural drawn for bar index 1 must start after that bar's line and end at
        // least one space before the bar's first column.
        const double natural = page.BarNaturalX(system, 1, 0);
        EXPECT_GT(natural, system.barX[1]);
        EXPECT_LT(natural + page.space, page.XOfColumn(piece, system, 1, piece.bars[1].firstColumn));
        // A page that starts at the change says in its header what the change cancels.
        const StaffPage turned = LayOutStaffPage(piece, {0, 0, 1600, 300}, 1);
        const StaffSystem& header = turned.systems.front();
        EXPECT_EQ(header.cancelled.count, 1);
        const std::vector<std::string> described = DescribeStaff(piece, turned, MomentOf(piece, At(0, 0)));
        EXPECT_EQ(std::count_if(described.begin(), described.end(), [](const std::string& l) { return l.rfind("naturals 1 ", 0) == 0; }), 1);
        EXPECT_GT(turned.NaturalX(header, 0), turned.ClefX(header));
        EXPECT_LT(turned.NaturalX(header, 0) + turned.space, header.notesLeft);
        EXPECT_EQ(LayOutStaffPage(piece, {0, 0, 1600, 300}, 0).systems.front().cancelled.count, 0) << "the piece's start cancels nothing";
    }
}

TEST(StaffPiece, NoNotesGiveNoBars) {
    // Bars with no slots in either hand give a piece with no chords.
    const StaffPiece piece = PieceOf(Build({}, 2));
    EXPECT_TRUE(piece.Empty());
    EXPECT_EQ(piece.ChordOf(kRightHand, 1), nullptr);
}

// Eight bars of four crotchets in each hand.
Built EvenBars(int bars) {
    // Slots follow beat order, so slot 4 * (bar - 1) + beat + 1 of each hand is that beat's
    // crotchet, and 4 * (bar - 1) taps leave a hand at its bar's first chord.
    std::vector<Written> slots;
    for (int bar = 1; bar <= bars; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            slots.push_back({0, bar, static_cast<double>(beat), 1, "Cn5"});
            slots.push_back({1, bar, static_cast<double>(beat), 1, "Cn3"});
        }
    return Build(slots, bars);
}

struct PageCase {
    double width, height;
    int systems;
};
class PageSystems : public ::testing::TestWithParam<PageCase> {};
TEST_P(PageSystems, SystemsFillTheWidthAndNeverSplitABar) {
    const StaffPiece piece = PieceOf(EvenBars(40));
    const PageCase& c = GetParam();
    const StaffPage page = LayOutStaffPage(piece, {0, 0, c.width, c.height}, 0);
    // The expected system counts follow from the area's height, and the bars per system from its
    // width.
    ASSERT_EQ(static_cast<int>(page.systems.size()), c.systems) << c.width << "x" << c.height;
    // The bar index at which the following system must start.
    int next = 0;
    for (const StaffSystem& system : page.systems) {
        EXPECT_EQ(system.firstBar, next) << "systems follow each other bar by bar";
        EXPECT_GE(system.lastBar, system.firstBar);
        next = system.lastBar + 1;
        if (system.lastBar + 1 < static_cast<int>(piece.bars.size())) {
            // Every system that does not end the piece is stretched so that its last bar line
            // reaches its right edge.
            EXPECT_NEAR(system.barX.back(), system.right, 0.01) << "justified";
        }
        EXPECT_GE(system.top, 0);
        // The bass staff's bottom line, four spaces below its top, must fit within the area's
        // height.
        EXPECT_LE(page.BassTop(system) + 4 * page.space, c.height);
        // The room left for notes, in staff spaces, the unit in which bar widths are given.
        const double natural = (system.right - system.notesLeft) / page.space;
        double used = 0;
        for (int b = system.firstBar; b <= system.lastBar; ++b) used += piece.bars[static_cast<std::size_t>(b)].width;
        // A system holding a single bar may overflow, as the narrow areas require; a system with
        // more bars must fit them all.
        if (system.lastBar > system.firstBar) {
            EXPECT_LE(used, natural + 1e-9);
        }
        if (system.lastBar + 1 < static_cast<int>(piece.bars.size())) {
            // The fill is greedy: the bar after a system's last one must not fit on that system.
            EXPECT_GT(used + piece.bars[static_cast<std::size_t>(system.lastBar + 1)].width, natural) << "the next bar would not fit";
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Sizes, PageSystems,
                         ::testing::Values(PageCase{1600, 900, 4}, PageCase{1600, 420, 2}, PageCase{800, 300, 1},
                                           PageCase{300, 120, 1}, PageCase{120, 80, 1}));

TEST(StaffPage, AnyWidthShowsAtLeastTheCurrentBar) {
    const StaffPiece piece = PieceOf(EvenBars(4));
    // A 90 by 60 area holds no more than one bar, yet the page still shows its requested start,
    // bar index 2, alone and within the width.
    const StaffPage page = LayOutStaffPage(piece, {0, 0, 90, 60}, 2);
    ASSERT_EQ(page.systems.size(), 1U);
    EXPECT_EQ(page.systems[0].firstBar, 2);
    EXPECT_EQ(page.systems[0].lastBar, 2);
    EXPECT_LE(page.systems[0].barX.back(), 90);
}

TEST(StaffPage, TimeMapsToColumnsAndBetween) {
    const StaffPiece piece = PieceOf(Rhythms());
    const StaffPage page = LayOutStaffPage(piece, {0, 0, 1600, 400}, 0);
    const StaffSystem& system = page.systems.front();
    const StaffChord& half = *piece.ChordOf(kRightHand, 1);
    const StaffChord& crotchet = *piece.ChordOf(kRightHand, 2);
    const double halfX = page.XOfColumn(piece, system, 0, half.column);
    const double crotchetX = page.XOfColumn(piece, system, 0, crotchet.column);
    // A chord's start time maps to its column: 0 ms to the half note's column and 1000 ms to the
    // crotchet's.
    EXPECT_DOUBLE_EQ(page.XOfMs(piece, 0), halfX);
    EXPECT_DOUBLE_EQ(page.XOfMs(piece, 1000), crotchetX);
    // 500 ms falls inside the half note, so its x lies between the two columns.
    const double between = page.XOfMs(piece, 500);
    EXPECT_GT(between, halfX);
    EXPECT_LT(between, crotchetX);
    EXPECT_LT(page.XOfMs(piece, 1999), page.XOfMs(piece, 2000)) << "time only moves right within a system";
    // 99999 ms is past the piece's end at 6000 ms, which gives -1.
    EXPECT_EQ(page.XOfMs(piece, 99999), -1);
}

TEST(StaffPage, StepsSitOnLinesAndSpaces) {
    const StaffPiece piece = PieceOf(Rhythms());
    const StaffPage page = LayOutStaffPage(piece, {0, 0, 800, 300}, 0);
    const StaffSystem& s = page.systems.front();
    // Steps count diatonic notes from middle C at 0, two steps to a staff space. F5 is step 10, on
    // the treble's top line, and E4, eight steps lower, sits four spaces below it.
    EXPECT_DOUBLE_EQ(page.YOfStep(s, StaffKind::Treble, 10), s.top) << "F5 on the treble's top line";
    EXPECT_DOUBLE_EQ(page.YOfStep(s, StaffKind::Treble, 2), s.top + 4 * page.space) << "E4 on its bottom line";
    EXPECT_DOUBLE_EQ(page.YOfStep(s, StaffKind::Bass, -2), page.BassTop(s)) << "A3 on the bass's top line";
    EXPECT_DOUBLE_EQ(page.YOfStep(s, StaffKind::Bass, -10), page.BassTop(s) + 4 * page.space) << "G2 on its bottom line";
    EXPECT_DOUBLE_EQ(page.YOfStep(s, StaffKind::Treble, 0), s.top + 5 * page.space) << "middle C: a ledger line below";
}

// A bar's number stands clear of the heads above the treble staff beneath it and of the notes
// held across its line, within the room above the system; heads after it leave it where it is.
TEST(StaffPage, BarNumbersStandClearOfHighHeads) {
    // Each bar puts one right-hand head somewhere different: C5 inside the staff, C6 and A6 above
    // it, and E6 late in bar 4. That E6 starts at beat 3 and lasts two beats, so it is held across
    // into bar 5, whose own chord starts only at beat 1.
    const StaffPiece piece = PieceOf(Build({{0, 1, 0, 4, "Cn5"}, {1, 1, 0, 4, "Cn3"},
                                            {0, 2, 0, 4, "Cn6"}, {1, 2, 0, 4, "Cn3"},
                                            {0, 3, 0, 4, "An6"}, {1, 3, 0, 4, "Cn3"},
                                            {0, 4, 0, 3, "Cn5"}, {0, 4, 3, 2, "En6"}, {1, 4, 0, 4, "Cn2"},
                                            {0, 5, 1, 3, "Cn5"}, {1, 5, 0, 4, "Cn3"}},
                                           5));
    const StaffPage page = LayOutStaffPage(piece, {0, 0, 1600, 300}, 0);
    ASSERT_EQ(page.systems.size(), 1U);
    const StaffSystem& system = page.systems.front();
    // BarIndex turns a bar number into an index into bars; all five bars fit on one system.
    ASSERT_EQ(system.lastBar, piece.BarIndex(5));
    struct Case {
        const char* what;
        int bar;
        double spacesAbove;  // the baseline above the treble staff's top line
    };
    const Case cases[] = {
        {"a head within the staff", 1, StaffPage::kBarNumberSpaces},
        {"C6 two spaces above: the number above it", 2, 2.8},
        {"A6 beyond the room above: the number at the room's top", 3, 4.5},
        {"the high head stands later in the bar", 4, StaffPage::kBarNumberSpaces},
        {"E6 held across the bar line: the number above its bar", 5, 3.3},
    };
    for (const Case& c : cases) {
        const int b = piece.BarIndex(c.bar);
        // The number's right edge sits three spaces after its bar line, and its baseline is
        // measured up from the treble staff's top line.
        const double numberRight = system.barX[static_cast<std::size_t>(b - system.firstBar)] + 3 * page.space;
        EXPECT_NEAR(page.BarNumberBaseline(piece, system, b, numberRight), system.top - c.spacesAbove * page.space, 1e-9)
            << c.what;
    }
}

struct TurnCase {
    int start;     // the page's first bar (index)
    int current;   // the hands' current bar (index)
    int expected;  // the page's first bar then
};
class PageTurn : public ::testing::TestWithParam<TurnCase> {};
TEST_P(PageTurn, PageTurnsBySystemsAndGoesBackOnlyOnAJump) {
    const StaffPiece piece = PieceOf(EvenBars(40));
    const StaffArea area{0, 0, 800, 420};  // two systems
    const StaffPage page = LayOutStaffPage(piece, area, GetParam().start);
    ASSERT_EQ(page.systems.size(), 2U);
    const int perSystem = page.systems[0].lastBar - page.systems[0].firstBar + 1;
    ASSERT_GE(perSystem, 3) << "the cases assume three bars or more a system";
    const TurnCase& c = GetParam();
    int expected = c.expected;
    if (expected == -1) expected = page.systems[1].firstBar;  // the second system comes first
    // From start 0, current bars 0 and 3 keep the page, while bar 30 jumps it forward to start at
    // 30. From start 10 or 3, a current bar before the page (4 or 1) makes the page start at that
    // bar.
    EXPECT_EQ(NextPageStart(piece, page, c.current), expected) << "start " << c.start << " current " << c.current;
    const StaffPage turned = LayOutStaffPage(piece, area, NextPageStart(piece, page, c.current));
    EXPECT_TRUE(turned.Shows(c.current));
    // The bar two ahead is clamped to index 39, the last of the 40 bars.
    EXPECT_TRUE(turned.Shows(std::min(c.current + 2, 39))) << "two bars ahead stay in view";
}
INSTANTIATE_TEST_SUITE_P(Moves, PageTurn,
                         ::testing::Values(TurnCase{0, 0, 0}, TurnCase{0, 3, 0},
                                           TurnCase{0, 30, 30},  // a jump forward
                                           TurnCase{10, 4, 4},   // a jump back or a loop wrap
                                           TurnCase{3, 1, 1}));

TEST(StaffPage, PageTurnsWhenTheBarsAheadRunOut) {
    const StaffPiece piece = PieceOf(EvenBars(40));
    const StaffArea area{0, 0, 800, 420};
    const StaffPage page = LayOutStaffPage(piece, area, 0);
    const int last = page.LastBar();
    // Two bars after last - 2 is still the page's last bar, so the page stays. From last - 1 the
    // bar two ahead is off the page, so it turns by one system.
    EXPECT_EQ(NextPageStart(piece, page, last - 2), 0);
    EXPECT_EQ(NextPageStart(piece, page, last - 1), page.systems[1].firstBar);
    const StaffPage single = LayOutStaffPage(piece, {0, 0, 800, 150}, 0);
    ASSERT_EQ(single.systems.size(), 1U);
    EXPECT_EQ(NextPageStart(piece, single, single.LastBar()), single.LastBar()) << "one system: it starts at the bar";
    const StaffPage end = LayOutStaffPage(piece, area, 39);
    EXPECT_EQ(NextPageStart(piece, end, 39), 39) << "at the piece's end the page stays";
}


// Inside a loop one page holds whole, the page shows the whole loop from pass to pass; a loop
// too long for a page turns it as playing does.
TEST(StaffFollow, APageHoldingTheLoopStaysOnItFromPassToPass) {
    const Built built = EvenBars(40);
    const StaffArea area{0, 0, 800, 150};  // one system
    const StaffPage first = LayOutStaffPage(PieceOf(built), area, 0);
    ASSERT_EQ(first.systems.size(), 1U);
    const int perPage = first.LastBar() + 1;
    ASSERT_GE(perPage, 3) << "the cases assume three bars or more a page";
    const int lastShown = first.LastBar() + 1;  // bar numbers: the piece's bars start at bar 1
    struct Case {
        const char* what;
        StaffLoop loop;
        std::vector<int> bars;  // the hands' bar, tap after tap
        std::vector<int> pageBars;  // the page's first bar after each
    };
    // With no loop, at bar lastShown - 1 the bar two ahead is off the page, so the page starts
    // there. It then stays when the hands step back to a bar it still shows. A loop at the page's
    // end keeps the page at bar 1 through every pass.
    const Case cases[] = {
        {"a loop at the page's end stays with its page", {lastShown - 1, lastShown},
         {1, lastShown - 1, lastShown, lastShown - 1, lastShown}, {1, 1, 1, 1, 1}},
        {"no loop: the page turns to the current bar and back on the jump", {},
         {1, lastShown - 1, lastShown, lastShown - 1}, {1, lastShown - 1, lastShown - 1, lastShown - 1}},
        {"a jump into a loop beyond the page starts it at the loop", {lastShown + 1, lastShown + 2},
         {1, lastShown + 2, lastShown + 1}, {1, lastShown + 1, lastShown + 1}},
        {"a loop longer than a page turns with the playing", {1, 40},
         {1, lastShown - 1, lastShown}, {1, lastShown - 1, lastShown - 1}},
        {"outside the loop the page turns as ever", {lastShown + 5, lastShown + 6},
         {1, lastShown - 1}, {1, lastShown - 1}},
    };
    for (const Case& c : cases) {
        StaffView view;
        view.piece = PieceOf(built);
        // FollowStaff updates view.page and view.moment in place, so each tap continues from the
        // page the previous tap left.
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            // 4 * (bar - 1) taps in each hand put both hands at that bar's first chord.
            const int on = 4 * (c.bars[i] - 1);
            // {-1, -1} asks for no cursor in either hand, as the description test shows that -1
            // gives no cursor line.
            FollowStaff(view, area, At(on, on), {-1, -1}, c.loop);
            EXPECT_EQ(view.page.startBar, view.piece.BarIndex(c.pageBars[i])) << c.what << ", tap " << i;
            EXPECT_TRUE(view.page.Shows(view.moment.currentBar)) << c.what << ", tap " << i;
        }
    }
}

struct StateCase {
    const char* what;
    Positions at;
    int hand, slot;
    HeadState state;
    int currentBar;  // index
    // The loop's first and last bar numbers; {} means no loop.
    StaffLoop loop = {};
    // -1 when the player plays both hands.
    int programHand = -1;
};
class HeadStates : public ::testing::TestWithParam<StateCase> {};
TEST_P(HeadStates, PositionsGiveEachHeadItsState) {
    const StaffPiece piece = PieceOf(Rhythms());
    const StateCase& c = GetParam();
    const StaffMoment moment = MomentOf(piece, c.at, {-1, -1}, c.loop, c.programHand);
    EXPECT_EQ(StateOfHead(HeadOf(piece, c.hand, c.slot), piece, moment), c.state) << c.what;
    EXPECT_EQ(moment.currentBar, c.currentBar) << c.what;
}
// At(2, 1, {74, 48}, 1) means the right hand struck slots 1 and 2 and released slot 1 with D5 (74)
// still down, so slot 2 sounds. At(7, 2) leaves the right hand before slot 8 in bar index 2, but
// with a loop of bars 1-2 the same count ends the loop, so slot 1 is next instead. With the
// program on the left hand, At(1, 1, {}, 1, 0) has struck its whole note without releasing it.
INSTANTIATE_TEST_SUITE_P(
    Taps, HeadStates,
    ::testing::Values(StateCase{"at the start", At(0, 0), 0, 1, HeadState::Next, 0},
                      StateCase{"at the start, later", At(0, 0), 0, 2, HeadState::Ahead, 0},
                      StateCase{"after two taps, held", At(2, 1, {74, 48}, 1), 0, 2, HeadState::Sounding, 0},
                      StateCase{"after two taps, the first", At(2, 1, {74, 48}, 1), 0, 1, HeadState::Played, 0},
                      StateCase{"after two taps, the next", At(2, 1, {74, 48}, 1), 0, 3, HeadState::Next, 0},
                      StateCase{"the left hand holds its whole note", At(2, 1, {74, 48}, 1, 0), 1, 1, HeadState::Sounding, 0},
                      StateCase{"released", At(2, 1, {}, 2), 0, 2, HeadState::Played, 0},
                      StateCase{"the left hand ahead a bar", At(2, 1, {}), 1, 2, HeadState::Next, 0},
                      StateCase{"after a jump to bar 3", At(7, 2), 0, 8, HeadState::Next, 2},
                      StateCase{"after a jump back to bar 2 (a loop wrap)", At(3, 1), 0, 4, HeadState::Next, 1},
                      StateCase{"after a jump back, later heads are ahead again", At(3, 1), 0, 7, HeadState::Ahead, 1},
                      StateCase{"both hands ended", At(8, 2), 0, 8, HeadState::Played, 2},
                      StateCase{"a loop of bars 1-2 one chord before its end", At(6, 1), 0, 7, HeadState::Next, 1, {1, 2}},
                      StateCase{"a loop of bars 1-2 at its end: the next tap wraps", At(7, 2), 0, 1, HeadState::Next, 0, {1, 2}},
                      StateCase{"at the loop's end the bar after it is not next", At(7, 2), 0, 8, HeadState::Ahead, 0, {1, 2}},
                      // The program plays the left hand: its notes sound from its chord to the
                      // chord's release whatever keys are held, and it has no next chord.
                      StateCase{"the program's chord sounds until its release", At(1, 1, {}, 1, 0), 1, 1, HeadState::Sounding, 0, {}, 1},
                      StateCase{"the program's chord released", At(5, 1, {}, 5, 1), 1, 1, HeadState::Played, 1, {}, 1},
                      StateCase{"the program's coming chord is not the player's next", At(4, 1, {}, 4, 1), 1, 2, HeadState::Ahead, 1, {}, 1},
                      StateCase{"the player's hand beside it keeps its next", At(4, 1, {}, 4, 1), 0, 5, HeadState::Next, 1, {}, 1}));

TEST(StaffDescription, OneLinePerDrawnElement) {
    const Built built = Rhythms();
    const StaffPiece piece = PieceOf(built);
    const StaffPage page = LayOutStaffPage(piece, {0, 0, 1600, 420}, 0);
    // The right hand struck C5, holds it (72) and has released nothing; the left hand has struck
    // nothing. {-1, 1000} asks for a cursor on the left hand only, at 1000 ms.
    const StaffMoment moment = MomentOf(piece, At(1, 0, {72}, 0), {-1, 1000});
    const std::vector<std::string> lines = DescribeStaff(piece, page, moment);
    const auto has = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    const StaffSystem& system = page.systems.front();
    const StaffChord& next = *piece.ChordOf(kRightHand, 2);
    const long nextX = std::lround(page.XOfHead(piece, system, next, piece.heads[static_cast<std::size_t>(next.firstHead)]));
    // A head line reads: head, bar number, start ms, name, staff, hand letter, state and x. The D5
    // line is checked down to its x.
    for (const std::string& expected :
         {std::string("clef treble G "), std::string("clef bass F "), std::string("key 0 "), std::string("time 4/4 "),
          std::string("barline 1 "), std::string("barline 2 "), std::string("barline 3 "),
          std::string("head 1 0 C5 treble R sounding "), std::string("head 1 1000 D5 treble R next " + std::to_string(nextX)),
          std::string("head 1 0 C3 bass L next "), std::string("head 2 2500 F#5 treble R ahead "),
          std::string("head 2 3000 G2 bass L ahead "), std::string("cursor L " + std::to_string(std::lround(page.XOfMs(piece, 1000))))})
        EXPECT_TRUE(has(expected)) << expected;
    EXPECT_FALSE(has("cursor R")) << "no cursor for a hand the program does not play";
    // There must be exactly one head line for each head in the piece.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("head ", 0) == 0; }),
              static_cast<long>(piece.heads.size()));
}

// In accompaniment the description says which hand the program plays, and none of its heads is
// the player's next.
TEST(StaffDescription, TheProgramsHandIsNamedAndNeverNext) {
    const StaffPiece piece = PieceOf(Rhythms());
    const StaffPage page = LayOutStaffPage(piece, {0, 0, 1600, 420}, 0);
    for (int program : {kRightHand, kLeftHand}) {
        // The moment at the start, with no cursors and no loop, and the program playing one hand.
        const StaffMoment moment = MomentOf(piece, At(0, 0), {-1, -1}, {}, program);
        const std::vector<std::string> lines = DescribeStaff(piece, page, moment);
        const std::string letter = program == kRightHand ? "R" : "L";
        const std::string other = program == kRightHand ? "L" : "R";
        // std::count matches whole lines, so the line must be exactly program R or program L.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "program " + letter), 1) << letter;
        const auto next = [&](const std::string& hand) {
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.rfind("head ", 0) == 0 && line.find(" " + hand + " next ") != std::string::npos;
            });
        };
        EXPECT_EQ(next(letter), 0) << letter;
        EXPECT_GT(next(other), 0) << other;
    }
    const std::vector<std::string> alone = DescribeStaff(piece, page, MomentOf(piece, At(0, 0)));
    EXPECT_TRUE(std::none_of(alone.begin(), alone.end(), [](const std::string& l) { return l.rfind("program", 0) == 0; }));
}

// Where the program's hand stands after a recorded tapping: up to the time of the player's last
// chord, never beyond; nothing before the player's first tap.
struct AfterTapsCase {
    const char* what;
    Positions start, now;
    int program;
    // The expected tap and release counts of the program's hand.
    int on, off;  // expected of the program's hand
};
class AccompaniedAfterTapsCases : public ::testing::TestWithParam<AfterTapsCase> {};
TEST_P(AccompaniedAfterTapsCases, TheProgramsHandReachesThePlayersTime) {
    const Built built = Rhythms();
    const AfterTapsCase& c = GetParam();
    // start is where the recording began and now is where the player's taps have reached. The
    // result moves only the program's hand.
    const Positions after = AccompaniedAfterTaps(built.times, c.start, c.now, c.program);
    const auto program = static_cast<std::size_t>(c.program);
    EXPECT_EQ(after.on[program], c.on) << c.what;
    EXPECT_EQ(after.off[program], c.off) << c.what;
    EXPECT_EQ(after.on[1 - program], c.now.on[1 - program]) << c.what << ": the player's hand stays";
}
// With the program on the left hand, 3 right taps reach 1500 ms, inside the whole note's 0-2000,
// giving on 1 and off 0. 4 taps reach 2000 ms, where it ends, so off becomes 1. With the program
// on the right hand, 2 left taps reach 3000 ms: right slots 1-6 have started by then and slots 1-5
// have ended, so on 6 and off 5.
INSTANTIATE_TEST_SUITE_P(
    Taps, AccompaniedAfterTapsCases,
    ::testing::Values(AfterTapsCase{"no tap yet", At(0, 0), At(0, 0), 1, 0, 0},
                      AfterTapsCase{"the first chord: the left hand's whole note sounds", At(0, 0), At(1, 0), 1, 1, 0},
                      AfterTapsCase{"bar 1's last chord: the whole note still sounds", At(0, 0), At(3, 0), 1, 1, 0},
                      AfterTapsCase{"bar 2's first chord: released, the half note not yet", At(0, 0), At(4, 0), 1, 1, 1},
                      AfterTapsCase{"bar 2's third chord: the half note sounds", At(0, 0), At(6, 0), 1, 2, 1},
                      AfterTapsCase{"from bar 2, one tap", At(3, 1, {}, 3, 1), At(4, 1, {}, 4, 1), 1, 1, 1},
                      AfterTapsCase{"the program plays the right hand", At(0, 0), At(0, 2), 0, 6, 5}));

// The keys of the on-screen keyboard are labelled with the names of the next chord as spelled.
TEST(ViewSpelling, KeyLabelsSpellAsTheStaff) {
    // Four flats from bar 1; a right-hand chord of C#5 and E5, and a left-hand G#3.
    const Built built = Build({{0, 1, 0, 1, "C#5En5"}, {1, 1, 0, 1, "G#3"}}, 1, {{1, -4, false}});
    MusicView view = BuildMusicView(built.score, KeyRangeOf(built.score), At(0, 0), ViewSettings{});
    EXPECT_EQ(view.NextNameOf(73), "C#") << "as the file writes it before respelling";
    SpellViewNames(view, PieceOf(built, false));
    // Labels carry no octave, and a key outside both next chords, 60 here, gets an empty label.
    const std::pair<int, const char*> labels[] = {{73, "Db"}, {76, "E"}, {56, "Ab"}, {60, ""}};
    for (const auto& [note, name] : labels) EXPECT_EQ(view.NextNameOf(note), name) << note;
}

// The status lines and the roll name a MIDI piece's notes as its staff writes them: in A-flat
// major, then in E major from bar 2.
TEST(ViewSpelling, LinesAndRollSpellAsTheStaff) {
    // Four flats at bar 1 and four sharps at bar 2, so the right hand's Ab4 in bar 2 is respelled
    // G#4.
    const Built built = Build({{0, 1, 0, 1, "C#5"}, {1, 1, 0, 1, "G#3"}, {0, 2, 0, 1, "Ab4"}}, 2, {{1, -4, false}, {2, 4, false}});
    const StaffPiece piece = PieceOf(built, false);
    MusicView view = BuildMusicView(built.score, KeyRangeOf(built.score), At(0, 0), ViewSettings{});
    SpellViewNames(view, piece);
    EXPECT_EQ(view.hands[kRightHand].next.names, std::vector<std::string>{"Db5"});
    EXPECT_EQ(view.hands[kLeftHand].next.names, std::vector<std::string>{"Ab3"});
    ASSERT_GE(view.roll.size(), 2U);
    EXPECT_EQ(view.roll[1].chords[kRightHand].front().names, std::vector<std::string>{"G#4"});
    EXPECT_EQ(StatusLines(view)[0], "Right hand: bar 1, chord 1 of 1; next: Db5");
}

}  // namespace
}  // namespace tap
