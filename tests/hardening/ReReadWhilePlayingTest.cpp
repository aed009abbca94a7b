// The window's thread opens pieces, changes the hands and changes the import options while the
// driver thread keeps delivering key presses and releases. Every such command closes the input
// before it empties the tables, so the engine never reads a table being rebuilt: run under the
// thread sanitizer, any read of the tables during a rebuild is a reported race.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KeyMessages.h"
#include "MidiXmlPiece.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "MusicXmlPiece.h"
#include "commands/Readouts.h"
#include "commands/OpenMidiCommands.h"
#include "commands/OpenMusicXmlCommand.h"
#include "commands/PlayCommands.h"
#include "commands/WindowCommands.h"
#include "play/PlayEngine.h"
#include "commands/HandCommands.h"
#include "commands/ImportOptionCommands.h"

namespace tap::test {
namespace {



// Two voices in 4/4, 400 bars: voice 1 plays crotchets on notes 72..83, voice 2 minims on 48..59.
std::string LongMidiXml() {
    TrackText upper, lower;
    upper.TimeSignature(4, 2);
    for (int i = 0; i < 1600; ++i) upper.On(0, 72 + i % 12).Off(96, 72 + i % 12);
    for (int i = 0; i < 800; ++i) lower.On(0, 48 + i % 12).Off(192, 48 + i % 12);
    return MidiXmlText(96, {upper, lower});
}

std::string LongMusicXml() {
    std::string bars = Bar("<measure number=\"1\">", Attributes(2) + Note("C", 5, 4, 1) + Note("E", 5, 4, 1) + Backup(8) +
                                                         Note("C", 3, 8, 2));
    for (int bar = 2; bar <= 300; ++bar)
        bars += Bar("<measure number=\"" + std::to_string(bar) + "\">",
                    Note("D", 5, 4, 1) + Note("F", 5, 4, 1) + Backup(8) + Note("G", 3, 8, 2));
    return Score(Part("P1", bars));
}

// Notes either piece can sound: anything else sent on channel 1 came from a table read wrongly.
std::set<int> PieceNotes() {
    std::set<int> notes;
    for (int n = 72; n < 84; ++n) notes.insert(n);
    for (int n = 48; n < 60; ++n) notes.insert(n);
    for (int n : {72, 76, 74, 77, 48, 55}) notes.insert(n);  // C5 E5 D5 F5 C3 G3
    return notes;
}

struct Rig {
    TestProgram t;
    Program& p = t.p;
    TempFolder folder;
    std::string midiXml = folder.Write("long.midxml", LongMidiXml());
    std::string musicXml = folder.Write("long.xml", LongMusicXml());

    Rig() {
        for (auto& name : p.midi.InputNames()) p.form.List2.AddItem(name);
        for (auto& name : p.midi.OutputNames()) p.form.List3.AddItem(name);
        p.form.List2.SetListIndex(0);
        p.form.List3.SetListIndex(0);
        p.form.Option1.SetValue(true);
    }

    void Start() {
        Command1_Click(p);
        ASSERT_TRUE(p.live.Live.load()) << ::testing::PrintToString(t.ui.messages);
    }

    // Every command that reads the piece again, each followed by a fresh start of playing.
    void ReReadRound(int round) {
        switch (round % 7) {
            case 0:
                t.ui.fileAnswers.push_back(midiXml);
                mnuOpenItem3_Click(p);
                break;
            case 1:
                p.form.Option2.SetValue(true);
                t.ui.inputAnswers = {"1", "2"};
                Option2_Click(p);
                break;
            case 2:
                t.ui.inputAnswers = {std::to_string(1 << (round % 7))};
                NotaMinima_Click(p);
                break;
            case 3:
                t.ui.inputAnswers = {"3"};
                TimeSignature_Click(p);
                break;
            case 4:
                p.form.Check3.SetValue(round % 2 == 0);
                Check3_Click(p);
                break;
            case 5:
                t.ui.fileAnswers.push_back(musicXml);
                mnuOpenItem_Click(p);
                break;
            case 6:
                p.form.Option1.SetValue(true);
                Option1_Click(p);
                break;
        }
        EXPECT_EQ(CheckScoreInvariants(p.score), std::vector<std::string>{}) << "round " << round;
        Start();
    }
};

TEST(ReReadWhilePlaying, OpeningChangingHandsAndOptionsUnderAFloodOfKeysNeverReadsAHalfBuiltTable) {
    Rig rig;
    Program& p = rig.p;
    rig.t.ui.fileAnswers.push_back(rig.midiXml);
    mnuOpenItem3_Click(p);
    ASSERT_GT(p.score.SlotCount[kRightHand], 0);
    rig.Start();

    std::atomic<bool> done{false};
    std::atomic<long> deliveries{0};
    std::thread driver([&] {
        for (int i = 0; !done.load(); ++i) {
            const int key = i % 2 == 0 ? 30 : 100;  // both sides of any split
            rig.t.midiLog->Deliver({On(key, 1 + i % 127), Off(key), On(key, 90), On(key, 0)});
            ++deliveries;
        }
    });

    // Each command runs while keys keep coming; after it, playing starts again and the window
    // waits until the engine has answered some keys from the rebuilt tables.
    const std::set<int> pieceNotes = PieceNotes();
    constexpr int kRounds = 70;  // ten of each command
    long noteOns = 0;
    for (int round = 0; round < kRounds; ++round) {
        rig.ReReadRound(round);
        rig.t.midiLog->ClearRecords();
        std::vector<std::uint32_t> sent;
        for (long spins = 0; sent.size() < 8 && spins < 20'000'000; ++spins) {
            std::this_thread::yield();
            sent = rig.t.midiLog->Sent();
        }
        ASSERT_GE(sent.size(), 8u) << "round " << round << ": the engine answered no keys";
        for (std::uint32_t message : sent) {
            if ((message & 0xFF) != 0x90 || ((message >> 16) & 0x7F) == 0) continue;
            ++noteOns;
            const int note = static_cast<int>((message >> 8) & 0x7F);
            EXPECT_TRUE(pieceNotes.count(note)) << "round " << round << ": note " << note << " is in no slot of the piece";
        }
        DrainReadouts(p);
    }
    done = true;
    driver.join();
    Command2_Click(p);
    DrainReadouts(p);
    EXPECT_EQ(p.live.InFlight.load(), 0);
    RecordProperty("Deliveries", std::to_string(deliveries.load()));
    RecordProperty("NoteOnsSent", std::to_string(noteOns));

    // After the storm the piece plays from its first slot as if nothing had happened.
    rig.t.midiLog->ClearRecords();
    rig.t.ui.fileAnswers.push_back(rig.midiXml);
    mnuOpenItem3_Click(p);
    rig.Start();
    rig.t.midiLog->ClearRecords();
    rig.t.midiLog->Deliver({On(100, 64)});
    const auto sent = rig.t.midiLog->Sent();
    ASSERT_FALSE(sent.empty());
    std::vector<int> first;
    for (std::uint32_t message : sent)
        if ((message & 0xFF) == 0x90 && ((message >> 16) & 0x7F) > 0) first.push_back(static_cast<int>((message >> 8) & 0x7F));
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{48, 72}));
    Command2_Click(p);
}

}  // namespace
}  // namespace tap::test
