// The driver thread plays while the window's thread changes everything it may change. Run it
// under the thread sanitizer: a data race fails the run there.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "commands/Readouts.h"
#include "commands/WindowCommands.h"
#include "PlayRig.h"

namespace tap::test {
namespace {

// Each hand: 50000 slots of one note (C5 right, C3 left), a bar every 100 slots.
void LoadLongPiece(Program& p) {
    constexpr int kSlots = 50000;
    constexpr int kBars = 300;
    p.score.LastBar = kBars;
    p.score.VoiceCount = 2;
    for (int hand = 0; hand < 2; ++hand) {
        p.score.SlotCount[static_cast<std::size_t>(hand)] = kSlots;
        for (int kind = 0; kind < 2; ++kind)
            for (int bar = 1; bar <= kBars; ++bar) p.score.SetBarFirstSlot(hand, kind, bar, (bar - 1) * 100 + 1);
        for (int slot = 1; slot <= kSlots; ++slot) {
            p.score.SetSlotNotesOn(hand, slot, hand == 0 ? "Cn5-11" : "Cn3-12");
            p.score.SetSlotNotesOff(hand, slot, hand == 0 ? "Cn5" : "Cn3");
        }
    }
}

TEST(EngineStress, EveryPressIsAnsweredWhileTheWindowChangesSettingsAndDrains) {
    constexpr int kPresses = 50000;  // and as many releases: 100000 key events
    PlayRig rig;
    Program& p = rig.p;
    LoadLongPiece(p);
    Command1_Click(p);
    ASSERT_TRUE(p.form.Command2.Enabled());
    rig.t.midiLog->ClearRecords();

    std::atomic<bool> done{false};
    std::thread driver([&] {
        std::vector<std::uint32_t> batch;
        for (int i = 0; i < kPresses; ++i) {
            // Keys on both sides of every split the window sets below.
            const int key = i % 2 == 0 ? 20 : 110;
            batch.push_back(On(key, 1 + i % 127, i % 16));
            batch.push_back(i % 3 == 0 ? On(key, 0, i % 16) : Off(key, 0, i % 16));
            if (batch.size() == 1000) {
                rig.t.midiLog->Deliver(batch);
                batch.clear();
            }
        }
        rig.t.midiLog->Deliver(batch);
        done = true;
    });

    // The window's thread: everything the player may change while playing.
    int round = 0;
    int published = 0;
    Positions last;
    while (!done) {
        // The view's read: a whole copy, never half of one, and the counts only grow.
        Positions seen;
        ViewPositions(p, seen);
        for (std::size_t h = 0; h < 2; ++h) {
            EXPECT_GE(seen.on[h], last.on[h]);
            EXPECT_GE(seen.off[h], last.off[h]);
        }
        last = seen;
        p.live.SplitNote = round % 2 == 0 ? 64.0 : 10.0;
        p.live.ShowNotes = round % 3 == 0;
        p.live.TwoHands = round % 5 == 0;
        p.live.DontMapChoice = round % 7 == 0;
        p.live.VoiceLevel[1] = static_cast<std::int16_t>(round % 90);
        p.live.VoiceLevel[2] = static_cast<std::int16_t>(round % 50);
        if (round % 50 == 0 && published < 100) {
            p.settings.BalanceMap[static_cast<std::size_t>(1 + published % 300)] =
                ",1-" + std::to_string(published % 80) + ",2-10";
            PublishBalanceMap(p);
            ++published;
        }
        DrainReadouts(p);
        ++round;
        std::this_thread::yield();
    }
    driver.join();
    DrainReadouts(p);
    EXPECT_FALSE(p.form.Text1.Text().empty());
    EXPECT_NE(p.form.Text2.Text().find("voice:"), std::string::npos);
    Command2_Click(p);

    int noteOns = 0;
    std::array<int, 128> balance{};  // note-ons minus note-offs per note
    for (std::uint32_t message : rig.t.midiLog->Sent()) {
        const auto status = message & 0xF0;
        const auto note = (message >> 8) & 0x7F;
        const auto velocity = (message >> 16) & 0x7F;
        if ((message & 0xFF) == 0x90) {
            ++noteOns;
            balance[note] += velocity > 0 ? 1 : -1;  // velocity 0 ends the note
        } else if ((message & 0xFF) == 0x80) {
            --balance[note];
        } else {
            EXPECT_EQ(status, 0xB0u) << "only Local Control besides notes";
        }
    }
    EXPECT_EQ(noteOns, kPresses);
    for (int note = 0; note < 128; ++note) EXPECT_LE(balance[static_cast<std::size_t>(note)], 0) << "note " << note;
}

}  // namespace
}  // namespace tap::test
