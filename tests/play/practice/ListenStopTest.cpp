// "Stop playing", or a key, during "Listen from here" ends the timer thread and leaves no note
// sounding.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "PlayRig.h"
#include "PracticePiece.h"
#include "commands/PlayCommands.h"
#include "commands/PracticeCommands.h"
#include "play/LoopBars.h"

namespace tap::test {
namespace {

// Long enough that the listening is always stopped before its end.
const PracticePiece kLongPiece{{std::vector<int>(60, 4), std::vector<int>(60, 2)}};

// Starts "Listen from here" on the long piece from the given bar, with an optional loop and a
// tempo in percent. It returns only once a sounding note-on has been logged, so every test's stop
// cuts notes that really sound.
struct Listening {
    PlayRig rig;
    explicit Listening(int fromBar = 1, std::uint32_t loop = 0, double tempo = 100) {
        rig.Load(kLongPiece.Dump());
        rig.p.times = kLongPiece.Times();
        // The bar listening is asked to start at; the tests later check it is kept (bar 5) or
        // moved to the loop's first bar (2 when 7 was asked).
        rig.p.live.PlayingBar = fromBar;
        // 0 stands for no loop; other values come from PackLoopBars.
        rig.p.live.LoopBars.store(loop);
        EXPECT_TRUE(ListenFromHere(rig.p, tempo));
        // The first chord sounds at once; wait for it, so the stop cuts notes that sound.
        while (NotesOn() == 0) std::this_thread::yield();
    }
    // Counts the sent messages for which IsSoundingOn holds; the constructor yields until this is
    // no longer 0.
    int NotesOn() const {
        int count = 0;
        for (std::uint32_t message : rig.t.midiLog->Sent())
            if (IsSoundingOn(message)) ++count;
        return count;
    }
    // Count per pitch from SoundingByPitch over everything sent; the tests expect each count to be
    // 0 after stopping.
    std::map<int, int> Sounding() const { return SoundingByPitch(rig.t.midiLog->Sent()); }
};

TEST(ListenStop, StopPlayingEndsItWithNothingSounding) {
    Listening listening;
    // Command2_Click is "Stop playing": afterwards the listener has stopped, Command1 is enabled
    // again and the MIDI output is closed.
    Command2_Click(listening.rig.p);
    EXPECT_FALSE(listening.rig.p.listener.Started());
    for (const auto& [pitch, count] : listening.Sounding()) EXPECT_EQ(count, 0) << "pitch " << pitch;
    EXPECT_TRUE(listening.rig.p.form.Command1.Enabled());
    EXPECT_FALSE(listening.rig.p.midi.OutputOpen());
}

TEST(ListenStop, AKeyEndsItAndTheTimerGivesTheControlsBack) {
    Listening listening;
    Program& p = listening.rig.p;
    // A key press ends the playing on the timer thread. Playing() turns false there, but Started()
    // stays true until FollowListening runs on this thread and hands the controls back.
    listening.rig.t.midiLog->Deliver({On(70, 64)});
    while (p.listener.Playing()) std::this_thread::yield();
    FollowListening(p);
    EXPECT_FALSE(p.listener.Started());
    EXPECT_TRUE(p.form.Command1.Enabled());
    for (const auto& [pitch, count] : listening.Sounding()) EXPECT_EQ(count, 0) << "pitch " << pitch;
}

// Both ways of stopping, started from bar 5, must leave the bar box and PlayingBar at 5. The right
// hand's on-position must have moved to at least bar 5's first slot, not back to the piece's
// start.
TEST(ListenStop, AKeyOrStopEndsItWhereItWasNotAtTheStart) {
    const struct {
        const char* how;
        void (*stop)(Listening&);
    } cases[] = {
        {"Stop playing", [](Listening& l) { Command2_Click(l.rig.p); }},
        {"a key", [](Listening& l) {
             l.rig.t.midiLog->Deliver({On(70, 64)});
             while (l.rig.p.listener.Playing()) std::this_thread::yield();
             FollowListening(l.rig.p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Listening listening(5);
        Program& p = listening.rig.p;
        c.stop(listening);
        EXPECT_FALSE(p.listener.Started());
        // The box shows the bar with a leading space.
        EXPECT_EQ(p.form.Text3.Text(), " 5");
        EXPECT_EQ(p.live.PlayingBar, 5);
        EXPECT_GE(p.live.OnPosition[kRightHand], p.score.BarFirstSlot(kRightHand, kKindOn, 5));
    }
}

TEST(ListenStop, WithALoopSetItPlaysTheLoopOverAndOver) {
    // Bar 2 is looped; listening asked from bar 7 starts at the loop's first bar.
    Listening listening(7, PackLoopBars(2, 2), 200);
    Program& p = listening.rig.p;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        while (p.listener.Playing()) std::this_thread::yield();
        Positions shown;
        p.live.Shown.Read(shown);
        EXPECT_EQ(shown.playingBar, 2) << "the passage ends with the loop's last bar";
        FollowListening(p);
        ASSERT_TRUE(p.listener.Started()) << "the loop begins again";
    }
    Command2_Click(p);
    EXPECT_FALSE(p.listener.Started());
    // The bar is left at the loop's first bar, not the 7 that was asked.
    EXPECT_EQ(p.live.PlayingBar, 2);
}

TEST(ListenStop, ExitEndsItBeforeTheDevicesClose) {
    Listening listening;
    // Closing the form must stop the listener and silence every note.
    Form_Unload(listening.rig.p);
    EXPECT_FALSE(listening.rig.p.listener.Started());
    for (const auto& [pitch, count] : listening.Sounding()) EXPECT_EQ(count, 0) << "pitch " << pitch;
}

TEST(ListenStop, APieceWithoutTimesIsRefusedWithAMessage) {
    PlayRig rig;
    // Unlike the Listening constructor, no times are set here, so ListenFromHere must return false
    // and show at least one message.
    rig.Load(kLongPiece.Dump());  // a score dump has no times
    EXPECT_FALSE(ListenFromHere(rig.p, 100));
    ASSERT_FALSE(rig.ui.messages.empty());
    EXPECT_FALSE(rig.p.listener.Started());
}

}  // namespace
}  // namespace tap::test
