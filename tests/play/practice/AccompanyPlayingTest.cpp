// Playing with the program as the other hand: every key plays the player's hand, the presses
// reach the accompaniment, and "Stop playing" leaves nothing sounding.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "PlayRig.h"
#include "PracticePiece.h"
#include "commands/PracticeCommands.h"

namespace tap::test {
namespace {

const PracticePiece kPiece{{std::vector<int>{2, 2, 2, 2}, std::vector<int>{1, 1, 1, 1}}};

struct AccompaniedRig {
    PlayRig rig;
    Program& p = rig.p;
    explicit AccompaniedRig(int accompanied) {
        rig.Load(kPiece.Dump());
        p.times = kPiece.Times();
        p.live.TwoHands = true;
        p.live.SplitNote = 64;
        ChooseAccompaniedHand(p, accompanied);
        Command1_Click(p);
    }
    bool Sent(std::uint32_t message) const {
        for (std::uint32_t m : rig.t.midiLog->Sent())
            if (m == message) return true;
        return false;
    }
    std::map<int, int> Sounding() const { return SoundingByPitch(rig.t.midiLog->Sent()); }
};

TEST(AccompanyPlaying, EveryKeyPlaysThePlayersHandAndTheOtherHandFollows) {
    struct Case {
        int accompanied;
        int key;  // on the accompanied hand's side of the split
        int playerHand;
    };
    for (const Case& c : {Case{kLeftHand, 40, kRightHand}, Case{kRightHand, 80, kLeftHand}}) {
        SCOPED_TRACE(c.accompanied);
        AccompaniedRig a(c.accompanied);
        ASSERT_TRUE(a.p.accompaniment.Running());
        a.rig.Play({On(c.key, 100)});
        EXPECT_TRUE(a.Sent(On(SlotNote(c.playerHand, 1), 100)));
        // The other hand's first chord comes with the player's first: wait for the thread to send it.
        while (!a.Sent(On(SlotNote(c.accompanied, 1), 80))) std::this_thread::yield();
        Command2_Click(a.p);
        EXPECT_FALSE(a.p.accompaniment.Running());
        EXPECT_EQ(a.p.live.Accompanied.on.load(), 1) << "where the music view shows the program's hand";
        for (const auto& [pitch, count] : a.Sounding()) EXPECT_EQ(count, 0) << "pitch " << pitch;
    }
}

TEST(AccompanyPlaying, WithOneHandTheKeysPlayAsAlways) {
    PlayRig rig;
    rig.Load(kPiece.Dump());
    rig.p.times = kPiece.Times();
    ChooseAccompaniedHand(rig.p, kLeftHand);  // no two hands: nothing to accompany
    Command1_Click(rig.p);
    EXPECT_FALSE(rig.p.accompaniment.Running());
    EXPECT_EQ(rig.Play({On(40, 100)}), std::vector<std::uint32_t>{On(SlotNote(kLeftHand, 1), 100)});
}

}  // namespace
}  // namespace tap::test
