// "Stop playing", or a key, during "Listen from here" ends the timer thread and leaves no note
// sounding.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "PlayRig.h"
#include "PracticePiece.h"
#include "commands/PracticeCommands.h"

namespace tap::test {
namespace {

// Long enough that the listening is always stopped before its end.
const PracticePiece kLongPiece{{std::vector<int>(60, 4), std::vector<int>(60, 2)}};

struct Listening {
    PlayRig rig;
    Listening() {
        rig.Load(kLongPiece.Dump());
        rig.p.times = kLongPiece.Times();
        EXPECT_TRUE(ListenFromHere(rig.p, 100));
        // The first chord sounds at once; wait for it, so the stop cuts notes that sound.
        while (NotesOn() == 0) std::this_thread::yield();
    }
    int NotesOn() const {
        int count = 0;
        for (std::uint32_t message : rig.t.midiLog->Sent())
            if (IsSoundingOn(message)) ++count;
        return count;
    }
    std::map<int, int> Sounding() const { return SoundingByPitch(rig.t.midiLog->Sent()); }
};

TEST(ListenStop, StopPlayingEndsItWithNothingSounding) {
    Listening listening;
    Command2_Click(listening.rig.p);
    EXPECT_FALSE(listening.rig.p.listener.Started());
    for (const auto& [pitch, count] : listening.Sounding()) EXPECT_EQ(count, 0) << "pitch " << pitch;
    EXPECT_TRUE(listening.rig.p.form.Command1.Enabled());
    EXPECT_FALSE(listening.rig.p.midi.OutputOpen());
}

TEST(ListenStop, AKeyEndsItAndTheTimerGivesTheControlsBack) {
    Listening listening;
    Program& p = listening.rig.p;
    listening.rig.t.midiLog->Deliver({On(70, 64)});
    while (p.listener.Playing()) std::this_thread::yield();
    FollowListening(p);
    EXPECT_FALSE(p.listener.Started());
    EXPECT_TRUE(p.form.Command1.Enabled());
    for (const auto& [pitch, count] : listening.Sounding()) EXPECT_EQ(count, 0) << "pitch " << pitch;
}

TEST(ListenStop, ExitEndsItBeforeTheDevicesClose) {
    Listening listening;
    Form_Unload(listening.rig.p);
    EXPECT_FALSE(listening.rig.p.listener.Started());
    for (const auto& [pitch, count] : listening.Sounding()) EXPECT_EQ(count, 0) << "pitch " << pitch;
}

TEST(ListenStop, APieceWithoutTimesIsRefusedWithAMessage) {
    PlayRig rig;
    rig.Load(kLongPiece.Dump());  // a score dump has no times
    EXPECT_FALSE(ListenFromHere(rig.p, 100));
    ASSERT_FALSE(rig.ui.messages.empty());
    EXPECT_FALSE(rig.p.listener.Started());
}

}  // namespace
}  // namespace tap::test
