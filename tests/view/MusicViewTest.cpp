/*
 * Checks the view model that BuildMusicView derives from a loaded score, a keyboard range, each
 * hand's count of struck chords and the display settings. The fixture loads a small piece from a
 * text dump before each test. Its At helper turns a right-hand and a left-hand tap count into
 * Positions and builds the view, so each case reads as the state after that many taps. The tests
 * then read the view's hands, roll bars, cursor columns and key colours, and the text that
 * StatusLines and PlayersBar draw from it. They cover looped, ended, one-hand and empty pieces,
 * and the pixel span of a key.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ScoreDumps.h"
#include "view/MusicView.h"

namespace tap {
namespace {

// Right hand: bar 1 has slots 1 and 2, bar 2 none, bar 3 slot 3 (a four-note chord spelled
// with accidentals). Left hand: one slot per bar.
constexpr std::string_view kPiece = R"(LastBar 3
VoiceCount 4
SlotCount 0 3
SlotCount 1 3
Bar 0 0 1 1
Bar 0 1 1 1
Bar 0 0 2 3
Bar 0 1 2 3
Bar 0 0 3 3
Bar 0 1 3 3
Bar 1 0 1 1
Bar 1 1 1 1
Bar 1 0 2 2
Bar 1 1 2 2
Bar 1 0 3 3
Bar 1 1 3 3
On 0 1 [En4Cn4-11-12]
Off 0 1 [Cn4En4]
On 0 2 [Gn4-13]
Off 0 2 [Gn4]
On 0 3 [F#4Bb4Dn5Cn5-11-11-11-11]
Off 0 3 [F#4Bb4Dn5Cn5]
On 1 1 [Cn3-14]
Off 1 1 [Cn3]
On 1 2 [Dn3-14]
Off 1 2 [Dn3]
On 1 3 [Fx2-14]
Off 1 3 [Fx2]
)";

// Loads kPiece before each test and keeps its key range, so every view built through the fixture
// uses the same keyboard.
class MusicViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadScoreDump(kPiece, score));
        keys = KeyRangeOf(score);
    }
    // right and left are counts of chords each hand has struck: At(0, 0) is before any tap, and
    // At(2, 1) is after two right-hand chords and one left-hand chord. Only the on counts are set
    // here.
    MusicView At(int right, int left, ViewSettings settings = {}) const {
        Positions at;
        at.on = {right, left};
        return BuildMusicView(score, keys, at, settings);
    }
    ScoreModel score;
    KeyRange keys;
};

// A code is a letter, then n, #, b, x or B, then an octave that may be negative. Names drop the n
// and read x as a double sharp and B as a double flat.
TEST(NoteNames, ReadAsSpelledInThePiece) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {{"Cn4", "C4"}, {"F#3", "F#3"}, {"Bb2", "Bb2"}, {"Fx4", "F##4"}, {"EB3", "Ebb3"}, {"Cn-1", "C-1"}};
    for (const auto& c : cases) EXPECT_EQ(NoteName(c.code), c.name) << c.code;
    // The voice part after the dashes is dropped. En4, Cn4, En4 give 64, 60, 64, which come back
    // sorted with the repeat removed.
    EXPECT_EQ(SlotNotes("En4Cn4En4-11-12-13"), (std::vector<int>{60, 64}));
}

TEST_F(MusicViewTest, TheKeyboardSpansThePieceWithAMarginAndEndsOnWhiteKeys) {
    // Lowest note F##2 (43), highest D5 (74): two keys of margin, widened to white keys.
    EXPECT_EQ(keys.low, 41);
    // 41 is F2 and 76 is E5, both already white, so in this piece the two-key margin needs no
    // widening.
    EXPECT_EQ(keys.high, 76);
    for (int note : {keys.low, keys.high}) EXPECT_FALSE(IsBlackKey(note));

    // A single Cn8 is note 108, where a margin above would pass the top key. The range stops at
    // that key, and since it must still span at least 25 keys it reaches downward.
    const ScoreModel single = test::ScoreFromDump("LastBar 1\nVoiceCount 1\nSlotCount 0 1\nSlotCount 1 0\nBar 0 0 1 1\n"
                                            "Bar 0 1 1 1\nOn 0 1 [Cn8-11]\nOff 0 1 [Cn8]\n");
    const KeyRange top = KeyRangeOf(single);
    EXPECT_EQ(top.high, kHighestPianoKey);  // never beyond the 88 keys
    EXPECT_GE(top.high - top.low + 1, 25);
}

// At(2, 1) leaves the right hand before slot 3, the bar-3 chord F#4 Bb4 D5 C5, given sorted as 66,
// 70, 72, 74. The left hand waits before slot 2, D3 (50), in bar 2. One more left tap brings it to
// F##2 (43) in bar 3.
TEST_F(MusicViewTest, EachHandShowsItsNextChordBarAndPlace) {
    const struct {
        int right, left;
        int rightBar, rightChord, rightChords;
        std::vector<int> rightNext;
        int leftBar;
        std::vector<int> leftNext;
    } cases[] = {
        {0, 0, 1, 1, 2, {60, 64}, 1, {48}},
        {1, 0, 1, 2, 2, {67}, 1, {48}},
        // The right hand has no chord in bar 2: after its second it waits in bar 3.
        {2, 1, 3, 1, 1, {66, 70, 72, 74}, 2, {50}},
        {2, 2, 3, 1, 1, {66, 70, 72, 74}, 3, {43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + "," + std::to_string(c.left));
        const MusicView view = At(c.right, c.left);
        const HandState& right = view.hands[kRightHand];
        EXPECT_EQ(right.bar, c.rightBar);
        EXPECT_EQ(right.chordInBar, c.rightChord);
        EXPECT_EQ(right.chordsInBar, c.rightChords);
        EXPECT_EQ(right.next.notes, c.rightNext);
        EXPECT_EQ(view.hands[kLeftHand].bar, c.leftBar);
        EXPECT_EQ(view.hands[kLeftHand].next.notes, c.leftNext);
        // NextHandOf gives -1 for a note that no next chord holds, so each note of the right
        // hand's chord must be claimed by some hand.
        for (int note : c.rightNext) EXPECT_NE(view.NextHandOf(note), -1);
    }
    const MusicView atStart = At(0, 0);
    // Names keep the piece's spelling: the chord written E4 then C4 is named in pitch order, and
    // Fx2 stays F##2 rather than becoming G2.
    EXPECT_EQ(atStart.hands[kRightHand].next.names, (std::vector<std::string>{"C4", "E4"}));
    EXPECT_EQ(At(2, 2).hands[kLeftHand].next.names, (std::vector<std::string>{"F##2"}));
}

TEST_F(MusicViewTest, TheRollHoldsTheComingBarsWithOneColumnPerChordAndTheCursors) {
    const MusicView view = At(1, 0);
    ASSERT_EQ(view.roll.size(), 3u);
    EXPECT_EQ(view.roll[0].bar, 1);
    EXPECT_EQ(view.roll[0].columns, 2);           // two right-hand chords beside one left-hand chord
    EXPECT_EQ(view.roll[1].chords[kRightHand].size(), 0u);  // the bar without a right-hand chord
    EXPECT_EQ(view.roll[1].columns, 1);
    // Columns run on across bars: bar 1 takes columns 0 and 1 and bar 2 takes column 2, so bar 3
    // starts at column 3 and the roll has 4 in all.
    EXPECT_EQ(view.roll[2].firstColumn, 3);
    EXPECT_EQ(view.rollColumns, 4);
    // After one tap the right hand's next chord is bar 1's second chord, at column 1; the left
    // hand's next is its first, at column 0.
    EXPECT_EQ(view.cursorColumn[kRightHand], 1);
    EXPECT_EQ(view.cursorColumn[kLeftHand], 0);

    // The roll follows the hand furthest behind: once both are in bar 3 it starts there.
    const MusicView later = At(2, 2);
    ASSERT_FALSE(later.roll.empty());
    EXPECT_EQ(later.roll.front().bar, 3);
    EXPECT_EQ(later.cursorColumn[kRightHand], 0);
}

TEST_F(MusicViewTest, AHandPastItsLastChordShowsTheEndAndFurtherTapsChangeNothing) {
    // Three right taps strike every right-hand slot, so that hand ends, while the left hand, after
    // one tap, still has two chords to play.
    const MusicView ended = At(3, 1);
    EXPECT_TRUE(ended.hands[kRightHand].ended);
    EXPECT_TRUE(ended.hands[kRightHand].next.notes.empty());
    EXPECT_EQ(ended.cursorColumn[kRightHand], -1);
    EXPECT_FALSE(ended.hands[kLeftHand].ended);
    const auto lines = StatusLines(ended);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("End of the piece"), std::string::npos);
    EXPECT_NE(lines[0].find("Go to bar"), std::string::npos);

    // The engine counts on past the end; the view shows the same as at the end.
    const MusicView further = At(7, 1);
    EXPECT_EQ(StatusLines(further), lines);
    EXPECT_EQ(further.hands[kRightHand].bar, ended.hands[kRightHand].bar);
}

TEST_F(MusicViewTest, StatusSaysWhichHandRanAheadAndWhichRowsPlayWhichHand) {
    ViewSettings settings;
    settings.computerKeyboard = true;
    settings.twoHands = true;
    settings.splitNote = 64;
    // At(2, 0) puts the right hand's next chord in bar 3 and the left hand's in bar 1, two bars
    // apart. The lines give each hand, then the gap, then the keyboard rows.
    const auto lines = StatusLines(At(2, 0, settings));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "The right hand is 2 bars ahead");
    EXPECT_EQ(lines[3],
              "Computer keyboard: rows 1 2 3 .. and Q W E .. play the right hand; rows A S D .. and Z X C .. play the "
              "left hand");

    settings.twoHands = false;  // one hand: the split is 0 and every row plays the right hand
    settings.splitNote = 0;
    const auto oneHand = StatusLines(At(0, 0, settings));
    EXPECT_EQ(oneHand.back(), "Computer keyboard: rows 1 2 3 .., Q W E .., A S D .. and Z X C .. play the right hand");

    settings.twoHands = true;  // a split inside a row: that row plays both
    settings.splitNote = 70;
    EXPECT_EQ(StatusLines(At(0, 0, settings)).back(),
              "Computer keyboard: row 1 2 3 .. play the right hand; row Q W E .. play both hands; rows A S D .. and "
              "Z X C .. play the left hand");
}

// The bar display names the bar of the next chord the player strikes, as the status lines do.
TEST_F(MusicViewTest, ThePlayersBarIsTheBarOfTheNextChord) {
    struct Case {
        const char* what;
        int right, left;
        int programHand;
        int bar;
    };
    // As these cases show, PlayersBar is the earliest next-chord bar among the hands the player
    // plays. At(2, 0) gives 1, or 3 when the program plays the left hand. An ended hand drops out,
    // and with both hands ended the last bar is shown.
    const Case cases[] = {
        {"at the start", 0, 0, -1, 1},
        {"the right hand past bar 1's last chord: bar 2 has none of it", 2, 0, -1, 1},
        {"both hands past bar 1", 2, 1, -1, 2},
        {"the left hand in bar 3 too", 2, 2, -1, 3},
        {"the program's left hand behind is left out", 2, 0, kLeftHand, 3},
        {"the program's right hand behind is left out", 0, 2, kRightHand, 3},
        {"the left hand ended, the right still in bar 3", 2, 3, -1, 3},
        {"both ended: the last bar", 3, 3, -1, 3},
    };
    for (const Case& c : cases) {
        ViewSettings settings;
        settings.programHand = c.programHand;
        EXPECT_EQ(PlayersBar(At(c.right, c.left, settings)), c.bar) << c.what;
    }
    // A piece without notes has no bar to name, so the result is -1.
    EXPECT_EQ(PlayersBar(BuildMusicView(ScoreModel{}, keys, Positions{}, ViewSettings{})), -1);
}

// A key of a hand's next chord takes that hand's colour, the program's own colour for the hand
// it plays, as the staff marks it; a key both next chords hold shows both, right first.
TEST(MusicViewKeys, AKeyTakesTheColourOfEachHandWhoseNextChordHoldsIt) {
    constexpr std::uint32_t kRight = kRightHandColour;
    constexpr std::uint32_t kLeft = kLeftHandColour;
    constexpr std::uint32_t kProgram = kProgramColour;
    struct Case {
        const char* what;
        int programHand;
        int note;
        std::vector<std::uint32_t> colours;
    };
    const Case cases[] = {
        {"the right hand's own note", -1, 64, {kRight}},
        {"the left hand's own note", -1, 48, {kLeft}},
        {"a note both next chords hold", -1, 60, {kRight, kLeft}},
        {"a note no next chord holds", -1, 62, {}},
        {"the program plays the left hand: its note", kLeftHand, 48, {kProgram}},
        {"the program plays the left hand: the player's note", kLeftHand, 64, {kRight}},
        {"the program plays the left hand: a shared note", kLeftHand, 60, {kRight, kProgram}},
        {"the program plays the right hand: its note", kRightHand, 64, {kProgram}},
        {"the program plays the right hand: the player's note", kRightHand, 48, {kLeft}},
        {"the program plays the right hand: a shared note", kRightHand, 60, {kProgram, kLeft}},
    };
    for (const Case& c : cases) {
        // The view is built without a score; KeyColours reads only what is set on it here, the
        // programHand and both hands' next notes.
        MusicView view;
        view.programHand = c.programHand;
        view.hands[kRightHand].next.notes = {60, 64};
        view.hands[kLeftHand].next.notes = {48, 60};
        EXPECT_EQ(view.KeyColours(c.note), c.colours) << c.what;
    }
}

TEST(MusicViewWithoutPiece, ShowsNoBarsAndSaysThereAreNoNotes) {
    const MusicView view = BuildMusicView(ScoreModel{}, KeyRange{}, Positions{}, ViewSettings{});
    EXPECT_TRUE(view.roll.empty());
    EXPECT_EQ(view.rollColumns, 0);
    // -1 in cursorColumn means no cursor is drawn, as for an ended hand.
    EXPECT_EQ(view.cursorColumn, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(StatusLines(view), (std::vector<std::string>{"Right hand: no notes in this piece", "Left hand: no notes in this piece"}));
}

TEST_F(MusicViewTest, TheLoopedBarsAreMarkedAndNamedAndAnUnsetLoopShowsNothing) {
    ViewSettings settings;
    // The loop runs from bar 2 to bar 3, both included.
    settings.loopFirst = 2;
    settings.loopLast = 3;
    const MusicView looped = At(1, 0, settings);
    std::vector<int> marked;
    for (const RollBar& bar : looped.roll)
        if (looped.InLoop(bar.bar)) marked.push_back(bar.bar);
    EXPECT_EQ(marked, (std::vector<int>{2, 3}));
    std::vector<std::string> lines = StatusLines(looped);
    EXPECT_EQ(lines.back(), "Loop: bars 2-3");

    const MusicView plain = At(1, 0);
    for (const RollBar& bar : plain.roll) EXPECT_FALSE(plain.InLoop(bar.bar)) << bar.bar;
    // Dropping the loop line must leave exactly the lines of the same view without a loop.
    lines.pop_back();
    EXPECT_EQ(StatusLines(plain), lines);
}

// A hand that has sounded its last chord of the loop strikes the loop's first chord next: the
// status lines, the roll's frame and the bar display say so before the tap that wraps.
TEST_F(MusicViewTest, AfterALoopsLastChordTheNextIsTheLoopsFirst) {
    struct Case {
        const char* what;
        int loopFirst, loopLast;
        int right, left;
        int rightSlot, leftSlot;  // the next chord's slot
        int playersBar;
    };
    // With the loop on bars 2-3 and three right taps, the right hand has struck its bar-3 chord,
    // the last of its loop, so its next chord is slot 3 again rather than the end. A loop on bar 2
    // alone holds no right-hand chord, so two right taps simply lead on to slot 3 in bar 3.
    const Case cases[] = {
        {"no loop", 0, 0, 2, 1, 3, 2, 2},
        {"inside the loop", 1, 3, 1, 1, 2, 2, 1},
        {"both hands at the loop's end", 1, 1, 2, 1, 1, 1, 1},
        {"only the left hand at its end", 1, 1, 1, 1, 2, 1, 1},
        {"the right hand has no chord in bar 2: its loop is bar 3", 2, 3, 3, 1, 3, 2, 2},
        {"the left hand at the end of bars 2-3", 2, 3, 2, 3, 3, 2, 2},
        {"a loop without the hand's chords leaves it be", 2, 2, 2, 0, 3, 1, 1},
        {"before the loop", 3, 3, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        ViewSettings settings;
        settings.loopFirst = c.loopFirst;
        settings.loopLast = c.loopLast;
        const MusicView view = At(c.right, c.left, settings);
        EXPECT_EQ(view.hands[kRightHand].nextSlot, c.rightSlot) << c.what;
        EXPECT_EQ(view.hands[kLeftHand].nextSlot, c.leftSlot) << c.what;
        // In the one case where all three right slots have been struck, the loop sends the hand
        // back, so no case here leaves it ended.
        EXPECT_FALSE(view.hands[kRightHand].ended) << c.what;
        EXPECT_EQ(PlayersBar(view), c.playersBar) << c.what;
    }
    ViewSettings loop;
    loop.loopFirst = 1;
    loop.loopLast = 1;
    // With a loop on bar 1, two right taps finish the loop, so the next chord is bar 1's first
    // chord again.
    EXPECT_EQ(StatusLines(At(2, 1, loop)).front(), "Right hand: bar 1, chord 1 of 2; next: C4 E4");
    EXPECT_EQ(At(2, 1, loop).cursorColumn[kRightHand], 0) << "the roll frames bar 1's first chord";
}

TEST_F(MusicViewTest, TheSplitIsShownOnlyInTwoHandsModeAndWidensTheKeyboard) {
    // Outside two-hands mode no split is shown, which the view marks with -1.
    EXPECT_EQ(At(0, 0).splitNote, -1);
    ViewSettings settings;
    settings.twoHands = true;
    settings.splitNote = 30;
    const MusicView view = At(0, 0, settings);
    // A split at 30, below the piece's lowest note of 43, pulls the keyboard's low end down to
    // reach it.
    EXPECT_EQ(view.splitNote, 30);
    EXPECT_LE(view.keys.low, 30);
}

TEST(KeyGeometry, WhiteKeysShareTheWidthAndBlackKeysSitBetween) {
    const KeyRange octave{60, 72};  // eight white keys
    // 800 pixels over eight white keys gives 100 each, so C spans 0 to 100 and D starts at 100.
    const KeySpan c = KeySpanOf(octave, 60, 800);
    const KeySpan d = KeySpanOf(octave, 62, 800);
    const KeySpan cSharp = KeySpanOf(octave, 61, 800);
    EXPECT_DOUBLE_EQ(c.right - c.left, 100);
    EXPECT_DOUBLE_EQ(d.left, 100);
    EXPECT_TRUE(cSharp.black);
    // C sharp overlaps the edges of both of its white neighbours.
    EXPECT_LT(cSharp.left, c.right);
    EXPECT_GT(cSharp.right, d.left);
    EXPECT_DOUBLE_EQ(KeySpanOf(octave, 72, 800).right, 800);
}

}  // namespace
}  // namespace tap
