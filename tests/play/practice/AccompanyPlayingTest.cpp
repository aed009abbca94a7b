// Playing with the program as the other hand: every key plays the player's hand, the presses
// reach the accompaniment, and "Stop playing" leaves nothing sounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "PlayRig.h"
#include "PracticePiece.h"
#include "commands/Accompaniment.h"
#include "commands/PracticeCommands.h"
#include "play/Accompanist.h"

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

// With the count-in ticked, "Start playing" sounds the bar of clicks on the accompaniment's timer
// thread before any key; the program's first chord still waits for the player's.
TEST(AccompanyPlaying, TheCountInSoundsBeforeAnyKeyAndTheFirstChordWaitsForTheFirstTap) {
    PlayRig rig;
    Program& p = rig.p;
    rig.Load(kPiece.Dump());
    p.times = kPiece.Times();
    p.times.bars = {0, 0, kBarMs, 2 * kBarMs, 3 * kBarMs, 4 * kBarMs};  // bar 0 takes no time
    for (int beat = 0; beat < 16; ++beat) p.times.beats.push_back(beat * kBarMs / 4);
    p.live.TwoHands = true;
    p.live.SplitNote = 64;
    p.settings.CountIn = true;
    ChooseAccompaniedHand(p, kLeftHand);
    StartPlaying(p);
    const std::uint32_t firstClick = 0x99u | 76u << 8 | 100u << 16;
    auto sent = [&](std::uint32_t message) {
        const auto messages = rig.t.midiLog->Sent();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    };
    // A guard, not a measure: the click is due at once.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!sent(firstClick) && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    ASSERT_TRUE(sent(firstClick));
    EXPECT_FALSE(sent(On(SlotNote(kLeftHand, 1), 80))) << "the program's first chord waits for the player's";
    StopPlaying(p);
    EXPECT_FALSE(p.accompaniment.Running());
}

// The window plays the accompaniment on its timer thread; the command-line tool works it out
// offline from the accompanist it sets up as playing starts. Both must give the program's hand
// the touch and the voice levels in force where playing starts.
TEST(AccompanyPlaying, TheToolAndTheWindowSoundTheAccompanimentAlike) {
    struct Case {
        const char* name;
        const char* balance;  // bar 1's balance items; empty: no map
        bool balanceOff;
    };
    const Case cases[] = {{"no map", "", false}, {"a map", ",2-50", false}, {"balance off", ",2-50", true}};
    const auto prepare = [](PlayRig& rig, const Case& c) {
        Program& p = rig.p;
        rig.Load(kPiece.Dump());
        p.times = kPiece.Times();
        p.live.TwoHands = true;
        p.live.SplitNote = 64;
        p.settings.BalanceMap[1] = c.balance;
        PublishBalanceMap(p);
        p.live.SkipBalance = c.balanceOff;
    };
    const std::uint32_t leftFirst = On(SlotNote(kLeftHand, 1), 0) & 0xFFFF;
    std::map<std::string, int> velocities;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRig window;
        prepare(window, c);
        ChooseAccompaniedHand(window.p, kLeftHand);
        StartPlaying(window.p);
        window.Play({On(80, 100)});
        int windowVelocity = -1;
        while (windowVelocity < 0) {
            for (std::uint32_t m : window.t.midiLog->Sent())
                if ((m & 0xFFFF) == leftFirst && (m >> 16) > 0) windowVelocity = static_cast<int>(m >> 16);
            std::this_thread::yield();
        }
        StopPlaying(window.p);

        PlayRig tool;
        prepare(tool, c);
        StartPlaying(tool.p);
        Accompanist accompanist = AccompanistFor(tool.p, kLeftHand);
        StopPlaying(tool.p);
        int toolVelocity = -1;
        for (const SentNote& note : AccompanyOffline(accompanist, {PlayerTap{1, 0}}))
            if ((note.message & 0xFFFF) == leftFirst && toolVelocity < 0) toolVelocity = static_cast<int>(note.message >> 16);

        EXPECT_EQ(toolVelocity, windowVelocity);
        velocities[c.name] = windowVelocity;
    }
    EXPECT_EQ(velocities["no map"], 80) << "the program's own touch";
    EXPECT_LT(velocities["a map"], velocities["no map"]) << "the map softens voice 2";
    EXPECT_EQ(velocities["balance off"], velocities["no map"]);
}

}  // namespace
}  // namespace tap::test
