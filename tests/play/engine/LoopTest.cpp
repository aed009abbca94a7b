// Loop bars: after the last slot of the loop's last bar a hand's next key sounds the first slot
// of its first bar, both hands realigned, nothing left sounding, the levels of the first bar set.
#include <gtest/gtest.h>

#include "PlayRig.h"
#include "PracticePiece.h"
#include "play/LoopBars.h"

namespace tap::test {
namespace {

using Messages = std::vector<std::uint32_t>;

// The expected messages R and L show that kRightKey sounds the right hand's slots and kLeftKey the
// left hand's.
constexpr int kRightKey = 80;
constexpr int kLeftKey = 40;
constexpr int kTouch = 100;

// One incoming key message and the exact messages the engine must send for it. An empty list means
// the key must sound nothing.
struct Step {
    std::uint32_t message;
    Messages expected;  // what the engine sends for it
};

Step PressR(Messages expected) { return {On(kRightKey, kTouch), std::move(expected)}; }
Step ReleaseR(Messages expected) { return {Off(kRightKey), std::move(expected)}; }
Step PressL(Messages expected) { return {On(kLeftKey, kTouch), std::move(expected)}; }
Step ReleaseL(Messages expected) { return {Off(kLeftKey), std::move(expected)}; }

// Note-on for the right hand's (hand 0) slot at the given velocity, kTouch by default. L does the
// same for hand 1, always at kTouch.
Messages R(int slot, int velocity = kTouch) { return {On(SlotNote(0, slot), velocity)}; }
Messages L(int slot) { return {On(SlotNote(1, slot), kTouch)}; }
Messages OffR(int slot) { return {Off(SlotNote(0, slot))}; }
Messages OffL(int slot) { return {Off(SlotNote(1, slot))}; }
// Appends b after a, keeping the order in which the engine must send them.
Messages Then(Messages a, const Messages& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// startBar is answered to the Go-to-bar prompt. loopFirst and loopLast are packed into LoopBars
// after that jump.
struct LoopCase {
    const char* name;
    PracticePiece piece;
    int startBar;
    int loopFirst;
    int loopLast;
    std::vector<Step> steps;
};

// Right hand: two slots a bar (bar 2 = slots 3, 4; bar 3 = slots 5, 6); left hand: one a bar.
const PracticePiece kTwoAndOne{{std::vector<int>{2, 2, 2, 2}, std::vector<int>{1, 1, 1, 1}}};
// The right hand rests in bars 2 and 3.
const PracticePiece kRightRests{{std::vector<int>{2, 0, 0, 2}, std::vector<int>{1, 1, 1, 1}}};

// Traces: starting at bar 3 with the loop 2..3, slot 6 is held while the key is pressed again.
// That press switches off 6 and sounds 3, and the held key's release then sends nothing. In the
// rest case, right presses sound nothing while the left hand loops 2, 3, 2. With the loop 4..4,
// slots 7 and 8 are pressed without release, so the wrap switches both off before sounding 7.
const LoopCase kCases[] = {
    {"OneHandWrapsAfterTheLastSlotOfTheLastBar", kTwoAndOne, 2, 2, 3,
     {PressR(R(3)), ReleaseR(OffR(3)), PressR(R(4)), ReleaseR(OffR(4)), PressR(R(5)), ReleaseR(OffR(5)),
      PressR(R(6)), ReleaseR(OffR(6)), PressR(R(3)), ReleaseR(OffR(3)), PressR(R(4)), ReleaseR(OffR(4))}},
    {"KeyHeldOverTheWrapIsSilencedThereAndItsReleaseSilencesNothing", kTwoAndOne, 3, 2, 3,
     {PressR(R(5)), ReleaseR(OffR(5)), PressR(R(6)), PressR(Then(OffR(6), R(3))), ReleaseR({}), ReleaseR(OffR(3)),
      PressR(R(4))}},
    {"WrapOfOneHandRealignsTheOther", kTwoAndOne, 2, 2, 3,
     {PressL(L(2)), ReleaseL(OffL(2)), PressR(R(3)), ReleaseR(OffR(3)), PressR(R(4)), ReleaseR(OffR(4)),
      PressR(R(5)), ReleaseR(OffR(5)), PressR(R(6)), ReleaseR(OffR(6)), PressR(R(3)), ReleaseR(OffR(3)),
      PressL(L(2)), ReleaseL(OffL(2))}},
    {"HandWithoutSlotsInTheLoopSoundsNothingWhileTheOtherLoops", kRightRests, 2, 2, 3,
     {PressR({}), ReleaseR({}), PressL(L(2)), ReleaseL(OffL(2)), PressL(L(3)), ReleaseL(OffL(3)),
      PressL(L(2)), ReleaseL(OffL(2)), PressR({}), ReleaseR({}), PressL(L(3))}},
    {"LoopReachedFromBeforeItsFirstBar", kTwoAndOne, 1, 3, 3,
     {PressR(R(1)), ReleaseR(OffR(1)), PressR(R(2)), ReleaseR(OffR(2)), PressR(R(3)), ReleaseR(OffR(3)),
      PressR(R(4)), ReleaseR(OffR(4)), PressR(R(5)), ReleaseR(OffR(5)), PressR(R(6)), ReleaseR(OffR(6)),
      PressR(R(5))}},
    {"LoopOverTheLastBarWrapsAtTheEndOfThePiece", kTwoAndOne, 4, 4, 4,
     {PressR(R(7)), PressR(R(8)), PressR(Then(Then(OffR(7), OffR(8)), R(7)))}},
};

// Lets gtest print a failing case by its name.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class LoopWrap : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopWrap, SoundsTheLoopOverAndOver) {
    const LoopCase& c = GetParam();
    PlayRig rig;
    rig.Load(c.piece.Dump());
    // Command4_Click reads this queued answer as the bar to go to.
    rig.ui.inputAnswers.push_back(std::to_string(c.startBar));
    Command4_Click(rig.p);
    rig.p.live.LoopBars = PackLoopBars(c.loopFirst, c.loopLast);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(rig.Play({c.steps[i].message}), c.steps[i].expected) << "step " << i;
    // Nothing in these cases may raise a message to the player.
    EXPECT_TRUE(rig.ui.messages.empty());
}

// Each instance is named after its case, so failures read by scenario.
INSTANTIATE_TEST_SUITE_P(Loops, LoopWrap, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LoopLevels, TheWrapSetsTheLevelsOfTheFirstBarAndShowsIt) {
    PlayRig rig;
    rig.Load(kTwoAndOne.Dump());
    // A level of 50 takes half the touch: velocity 100 becomes 50, as R(5, kTouch / 2) expects.
    rig.SetBalance(3, ",1-50");  // bar 3: voice 1 half as loud
    rig.ui.inputAnswers.push_back("2");
    Command4_Click(rig.p);
    rig.p.live.LoopBars = PackLoopBars(2, 3);
    // Slots 3 and 4 are bar 2, which has no balance entry, so both sound at full touch.
    EXPECT_EQ(rig.Play({On(kRightKey, kTouch), On(kRightKey, kTouch)}), Then(R(3), R(4)));
    EXPECT_EQ(rig.Play({On(kRightKey, kTouch)}), R(5, kTouch / 2));
    EXPECT_EQ(rig.p.form.Text3.Text(), " 3");
    EXPECT_EQ(rig.Play({On(kRightKey, kTouch)}), R(6, kTouch / 2));
    const Messages wrap = rig.Play({On(kRightKey, kTouch)});
    // None of the four slots was released. The wrap switches off 3, 4, 5 and 6 in that order, then
    // sounds slot 3 at full touch again because bar 2's levels are back.
    EXPECT_EQ(wrap, Then(Then(Then(Then(OffR(3), OffR(4)), OffR(5)), OffR(6)), R(3)));
    EXPECT_EQ(rig.p.form.Text3.Text(), " 2");
}

TEST(LoopSwitch, TurningTheLoopOffKeepsThePosition) {
    PlayRig rig;
    rig.Load(kTwoAndOne.Dump());
    Command1_Click(rig.p);
    // A one-bar loop on bar 1: after slot 2, the next press comes back to slot 1.
    rig.p.live.LoopBars = PackLoopBars(1, 1);
    EXPECT_EQ(rig.Play({On(kRightKey, kTouch), Off(kRightKey), On(kRightKey, kTouch), Off(kRightKey),
                        On(kRightKey, kTouch)}),
              Then(Then(Then(Then(R(1), OffR(1)), R(2)), OffR(2)), R(1)));
    // With the loop off, the position reached is kept. The next presses continue to slots 2 and 3
    // rather than restarting.
    rig.p.live.LoopBars = 0;
    EXPECT_EQ(rig.Play({Off(kRightKey), On(kRightKey, kTouch)}), Then(OffR(1), R(2)));
    EXPECT_EQ(rig.Play({Off(kRightKey), On(kRightKey, kTouch)}), Then(OffR(2), R(3)));
}

}  // namespace
}  // namespace tap::test
