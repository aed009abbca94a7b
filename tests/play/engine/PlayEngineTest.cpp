// Key presses and releases through the virtual input, the exact messages out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "commands/Readouts.h"
#include "commands/WindowCommands.h"
#include "PlayRig.h"

namespace tap::test {
namespace {

using Messages = std::vector<std::uint32_t>;

// Right hand: bar 1 has slots 1 and 2, bar 2 none, bar 3 slot 3. Left hand: one slot per bar,
// the last one empty.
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
On 0 1 [Cn4En4-11-12]
Off 0 1 [Cn4En4]
On 0 2 [Gn4-13]
Off 0 2 [Gn4]
On 0 3 [An4-11]
Off 0 3 [An4]
On 1 1 [Cn3-14]
Off 1 1 [Cn3]
On 1 2 [Dn3-14]
Off 1 2 [Dn3]
On 1 3 []
Off 1 3 []
)";

// 72 lies above the split note, so it plays the right hand; 40 lies below it, so it plays the
// left.
constexpr int kRightKey = 72;  // above the start split note 64
constexpr int kLeftKey = 40;

class PlayEngine : public ::testing::Test {
protected:
    void SetUp() override { rig.Load(kPiece); }

    // Command1 starts playing, and a disabled Command1 is the sign that it did. The log is cleared
    // so that later checks see only what the keys send.
    void Start() {
        Command1_Click(rig.p);
        ASSERT_FALSE(rig.p.form.Command1.Enabled()) << "playing did not start";
        rig.t.midiLog->ClearRecords();
    }

    PlayRig rig;
    Program& p = rig.p;
};

TEST_F(PlayEngine, KeysStrictlyAboveTheSplitNotePlayTheRightHand) {
    struct Case {
        double split;
        int key;
        int expectedNote;  // first note of the hand's first slot: 60 right, 48 left
    };
    // A key equal to the split note goes to the left hand, for example split 64 with key 64 gives
    // 48, and only a key strictly greater goes right. With a split of 64.5, key 64 goes left and
    // key 65 goes right.
    const Case cases[] = {{64, 64, 48}, {64, 65, 60}, {64, 0, 48}, {64, 127, 60}, {0, 1, 60}, {0, 0, 48},
                          {64.5, 64, 48}, {64.5, 65, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE("split " + std::to_string(c.split) + " key " + std::to_string(c.key));
        // Each case needs its own rig because every press moves the slot positions forward.
        PlayRig fresh;
        fresh.Load(kPiece);
        fresh.p.live.SplitNote = c.split;
        Command1_Click(fresh.p);
        fresh.t.midiLog->ClearRecords();
        const Messages sent = fresh.Play({On(c.key, 100)});
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], On(c.expectedNote, 100));
    }
}

TEST_F(PlayEngine, EveryNoteMessageIsAPressOrAReleaseWhateverItsChannel) {
    struct Case {
        const char* what;
        std::uint32_t press;
        std::uint32_t release;
    };
    // A press is any note-on with a nonzero velocity. A release is a note-off, or a note-on with
    // velocity 0, on any channel. The byte above the three MIDI bytes is ignored.
    const Case cases[] = {
        {"note-off", On(kRightKey, 100), Off(kRightKey)},
        {"note-on with velocity 0 on channel 6", On(kRightKey, 100, 5), On(kRightKey, 0, 5)},
        {"note-off with a velocity on channel 16", On(kRightKey, 100, 15), Off(kRightKey, 64, 15)},
        {"high byte set", 0xFF000000u | On(kRightKey, 100, 3), 0x12000000u | Off(kRightKey, 0, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayRig fresh;
        fresh.Load(kPiece);
        Command1_Click(fresh.p);
        fresh.t.midiLog->ClearRecords();
        // The first right-hand slot is the chord Cn4En4, so one press sends notes 60 and 64 at the
        // key's velocity.
        EXPECT_EQ(fresh.Play({c.press}), (Messages{On(60, 100), On(64, 100)}));
        EXPECT_EQ(fresh.Play({c.release}), (Messages{Off(60), Off(64)}));
    }
}

TEST_F(PlayEngine, MessagesThatAreNotNotesPassUnchangedAndMoveNothing) {
    Start();
    const Messages others = {
        PackShort(0xB0, 64, 127),  // sustain pedal, channel 1
        PackShort(0xB3, 64, 0),    // sustain pedal off, channel 4
        PackShort(0xC2, 5, 0),     // program change
        PackShort(0xE0, 0, 64),    // pitch bend
        PackShort(0xA0, 60, 20),   // key pressure is not a note message
        0xF8,                      // clock
        PackShort(0x3C, 64, 0),    // a stray data byte
    };
    // Messages that are not notes come out exactly as they went in, and the slot positions stay at
    // 0.
    EXPECT_EQ(rig.Play(others), others);
    EXPECT_EQ(p.live.OnPosition, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(p.live.OffPosition, (std::array<int, 2>{0, 0}));
}

TEST_F(PlayEngine, VelocityIsLoweredByTheVoiceLevelAndStaysAMidiDataByte) {
    struct Case {
        int level;
        int velocity;
        int expected;
    };
    // The velocity is lowered by level percent and truncated: level 20 with velocity 127 gives 127
    // − 25.4 = 101.6, so 101. Results are held to 0..127, so level 150 gives 0 and level −50 gives
    // 127.
    const Case cases[] = {{0, 99, 99},  {100, 99, 0},  {50, 99, 49},    {20, 127, 101},
                          {33, 1, 0},   {150, 100, 0}, {-50, 100, 127}, {-1, 127, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " velocity " + std::to_string(c.velocity));
        PlayRig fresh;
        fresh.Load(kPiece);
        Command1_Click(fresh.p);
        fresh.t.midiLog->ClearRecords();
        // This is set after Command1 because starting clears the levels. Voice 2, the En4, keeps
        // the key's velocity.
        fresh.p.live.VoiceLevel[1] = static_cast<std::int16_t>(c.level);  // C4 of the first slot is voice 1
        EXPECT_EQ(fresh.Play({On(kRightKey, c.velocity)}), (Messages{On(60, c.expected), On(64, c.velocity)}));
    }
}

TEST_F(PlayEngine, PressesTogetherSoundConsecutiveSlotsAndReleasesFollowThem) {
    Start();
    // Three presses sound slots 1, 2 and 3 (60 and 64, then 67, then 69), and the readout names
    // the last slot.
    EXPECT_EQ(rig.Play({On(kRightKey, 90), On(kRightKey + 2, 90), On(kRightKey + 4, 90)}),
              (Messages{On(60, 90), On(64, 90), On(67, 90), On(69, 90)}));
    EXPECT_EQ(p.form.Text1.Text(), "An4 on");
    // Releases end the slots in slot order, whatever order the keys come up in.
    EXPECT_EQ(rig.Play({Off(kRightKey + 4), Off(kRightKey), Off(kRightKey + 2)}),
              (Messages{Off(60), Off(64), Off(67), Off(69)}));
    EXPECT_EQ(p.form.Text1.Text(), "An4 off");
}

TEST_F(PlayEngine, AfterTheLastSlotKeysOnlyAdvanceTheCounts) {
    Start();
    // Left-hand slots 1 and 2 sound 48 and 50. Slot 3 is empty, so its press sends nothing and the
    // readout shows only " on".
    EXPECT_EQ(rig.Play({On(kLeftKey, 80), On(kLeftKey, 80), On(kLeftKey, 80)}), (Messages{On(48, 80), On(50, 80)}));
    EXPECT_EQ(p.form.Text4.Text(), " on") << "an empty slot shows the word alone";
    EXPECT_TRUE(rig.Play({On(kLeftKey, 80), On(kLeftKey, 80)}).empty());
    EXPECT_EQ(p.form.Text4.Text(), " on");
    EXPECT_EQ(rig.Play({Off(kLeftKey), Off(kLeftKey), Off(kLeftKey)}), (Messages{Off(48), Off(50)}));
    EXPECT_EQ(p.form.Text4.Text(), " off");
    EXPECT_TRUE(rig.Play({Off(kLeftKey), Off(kLeftKey)}).empty());
    EXPECT_EQ(p.form.Text4.Text(), " off");
    // Three presses plus two more and three releases plus two more leave both counts at 5, past
    // the three slots.
    EXPECT_EQ(p.live.OnPosition[1], 5);
    EXPECT_EQ(p.live.OffPosition[1], 5);
}

TEST_F(PlayEngine, ReadoutsShowTheSlotOfEachHand) {
    Start();
    rig.Play({On(kRightKey, 100)});
    EXPECT_EQ(p.form.Text1.Text(), "Cn4En4 on");
    rig.Play({On(kLeftKey, 100)});
    EXPECT_EQ(p.form.Text4.Text(), "Cn3 on");
    rig.Play({Off(kRightKey)});
    EXPECT_EQ(p.form.Text1.Text(), "Cn4En4 off");
    EXPECT_EQ(p.form.Text4.Text(), "Cn3 on");
}

TEST_F(PlayEngine, ABarWithoutRightHandSlotsIsAnnouncedWithTheNextAndItsLevelsComeFirst) {
    // Bars 2 and 3 set voice 1 to 30 and then 60. The third press enters bar 3, because bar 2 has
    // no right-hand slot; both balances are applied, bar 3's last, so An4 (voice 1) at velocity
    // 100 sounds at 100 − 60 = 40.
    rig.SetBalance(2, ",1-30");
    rig.SetBalance(3, ",1-60");
    Start();
    rig.Play({On(kRightKey, 100)});
    EXPECT_EQ(p.form.Text3.Text(), " 1");
    EXPECT_EQ(p.live.PlayingBar, 1);
    EXPECT_EQ(p.live.NextBar, 2);
    rig.Play({On(kRightKey, 100)});
    EXPECT_EQ(p.live.NextBar, 2) << "slot 2 lies inside bar 1";
    const Messages third = rig.Play({On(kRightKey, 100)});
    EXPECT_EQ(p.form.Text3.Text(), " 3");
    EXPECT_EQ(p.live.PlayingBar, 2);
    // Entering bar 3 moves the next bar to 4.
    EXPECT_EQ(p.live.NextBar, 4);
    EXPECT_EQ(p.live.VoiceLevel[1].load(), 60) << "bar 3's levels are applied after bar 2's";
    EXPECT_EQ(third, (Messages{On(69, 40)}));
}

TEST_F(PlayEngine, EveryKeyPublishesThePositionsAndTheSoundingNotesForTheWindow) {
    Start();
    struct Step {
        std::uint32_t message;
        std::array<int, 2> on, off;
        std::vector<int> sounding;
    };
    // Each step gives the positions and the notes sounding after its message. For example, the
    // third step releases slot 1, leaving only 48.
    const Step steps[] = {
        {On(kRightKey, 90), {1, 0}, {0, 0}, {60, 64}},
        {On(kLeftKey, 90), {1, 1}, {0, 0}, {48, 60, 64}},
        {Off(kRightKey), {1, 1}, {1, 0}, {48}},
        {On(kRightKey, 90), {2, 1}, {1, 0}, {48, 67}},
        {Off(kLeftKey), {2, 1}, {1, 1}, {67}},
    };
    std::uint32_t sequence = 0;
    for (const Step& step : steps) {
        rig.Play({step.message});
        Positions shown;
        // Read returns a sequence number, and each key must publish a new one.
        const std::uint32_t now = p.live.Shown.Read(shown);
        EXPECT_NE(now, sequence);
        sequence = now;
        EXPECT_EQ(shown.on, step.on);
        EXPECT_EQ(shown.off, step.off);
        // Held must be true for exactly the listed notes and false for the other 128 − n.
        for (int note = 0; note < 128; ++note)
            EXPECT_EQ(shown.Held(note), std::count(step.sounding.begin(), step.sounding.end(), note) == 1) << note;
    }
    // Stopping silences everything and puts both hands back at the start; the window sees it
    // without a key.
    Command2_Click(p);
    Positions stopped;
    ViewPositions(p, stopped);
    EXPECT_EQ(stopped.on, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(stopped.off, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(stopped.held, (std::array<std::uint64_t, 2>{0, 0}));
}

TEST_F(PlayEngine, LeftHandKeysNeverEnterABar) {
    Start();
    rig.Play({On(kLeftKey, 100), On(kLeftKey, 100)});
    // Left-hand keys leave the bar readout empty and the next bar at 1.
    EXPECT_EQ(p.form.Text3.Text(), "");
    EXPECT_EQ(p.live.NextBar, 1);
}

TEST_F(PlayEngine, TwoHandsDecidesAtBarEntryWhetherTheBalanceApplies) {
    struct Case {
        bool twoHands;
        bool joined;
        bool dontMap;
        bool expectedSkip;
    };
    // Skipping starts switched on, so only the bar entry can switch it off.
    const Case cases[] = {{true, true, true, false},
                          {true, false, false, false},
                          {true, false, true, true},
                          {false, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "two hands " << c.twoHands << " joined " << c.joined << " dont map "
                                          << c.dontMap);
        PlayRig fresh;
        fresh.Load(kPiece);
        fresh.SetBalance(1, ",1-50");
        LiveState& live = fresh.p.live;
        live.TwoHands = c.twoHands;
        live.JoinedBars[1] = c.joined ? 1 : 0;
        live.DontMapChoice = c.dontMap;
        live.SkipBalance = true;
        Command1_Click(fresh.p);
        fresh.t.midiLog->ClearRecords();
        const Messages sent = fresh.Play({On(kRightKey, 100)});
        EXPECT_EQ(live.SkipBalance.load(), c.expectedSkip);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], On(60, c.expectedSkip ? 100 : 50));
    }
}

TEST_F(PlayEngine, ShowNotesListsEveryNoteAtTheCaretAndClosesEachSlotWithDashes) {
    // Each slot's listing ends with a line of 35 dashes.
    const std::string dashes(35, '-');
    p.live.ShowNotes = true;
    p.live.VoiceLevel[1] = 20;
    // The caret sits at the start of the text, so each new listing goes in front of "report".
    p.form.Text2.SetText("report\r\n");  // the caret goes to the start, as the toolkit puts it
    Start();
    p.live.VoiceLevel[1] = 20;  // start cleared the levels
    rig.Play({On(kRightKey, 100)});
    // Voice 1 at level 20 is listed as −20%, and voice 2 at level 0 as −0%.
    const std::string first = "Cn4 voice: 1  -20%\r\nEn4 voice: 2  -0%\r\n" + dashes + "\r\n";
    EXPECT_EQ(p.form.Text2.Text(), first + "report\r\n");
    rig.Play({On(kRightKey, 100)});
    EXPECT_EQ(p.form.Text2.Text(), first + "Gn4 voice: 3  -0%\r\n" + dashes + "\r\n" + "report\r\n");
    // With ShowNotes off, a press adds nothing to the listing.
    p.live.ShowNotes = false;
    const std::string before = p.form.Text2.Text();
    rig.Play({On(kRightKey, 100)});
    EXPECT_EQ(p.form.Text2.Text(), before);
}

TEST_F(PlayEngine, AChordTooLongForOneRecordIsShownWhole) {
    std::string pitches;
    std::string voices;
    // Forty-five Cn4 notes on voice 11 make a chord whose text exceeds one readout record. It must
    // still appear whole, with all 45 notes sent.
    for (int i = 0; i < 45; ++i) {
        pitches += "Cn4";
        voices += "-11";
    }
    rig.Load("LastBar 1\nSlotCount 0 1\nBar 0 0 1 1\nBar 0 1 1 1\nOn 0 1 [" + pitches + voices + "]\nOff 0 1 [" +
             pitches + "]\n");
    Start();
    EXPECT_EQ(rig.Play({On(kRightKey, 100)}).size(), 45u);
    EXPECT_EQ(p.form.Text1.Text(), pitches + " on");
    rig.Play({Off(kRightKey)});
    EXPECT_EQ(p.form.Text1.Text(), pitches + " off");
}

TEST_F(PlayEngine, APitchCodeBeyondNote127IsNotSent) {
    // The out-of-range pitch is dropped on press and release, while Cn4 in the same slot still
    // sounds.
    rig.Load("LastBar 1\nSlotCount 0 1\nBar 0 0 1 1\nBar 0 1 1 1\nOn 0 1 [Bx9Cn4-11-11]\nOff 0 1 [Bx9Cn4]\n");
    Start();
    EXPECT_EQ(rig.Play({On(kRightKey, 100)}), (Messages{On(60, 100)}));
    EXPECT_EQ(rig.Play({Off(kRightKey)}), (Messages{Off(60)}));
}

TEST(PlayEngineBars, TheEndOfTheBarTableIsNeverPassed) {
    // Right hand: one slot per bar for all 2000 bars.
    std::string dump = "LastBar 2000\nSlotCount 0 2000\n";
    // Each of the 2000 bars holds one right-hand slot with a single Cn4.
    for (int bar = 1; bar <= 2000; ++bar)
        dump += "Bar 0 0 " + std::to_string(bar) + " " + std::to_string(bar) + "\nOn 0 " + std::to_string(bar) +
                " [Cn4-11]\nOff 0 " + std::to_string(bar) + " [Cn4]\n";
    PlayRig rig;
    rig.Load(dump);
    Program& p = rig.p;
    p.live.TwoHands = true;  // bar entry then reads the joined-bars table too
    // The answer "2000" makes Command4 start at bar 2000, the last in the table.
    rig.ui.inputAnswers = {"2000"};
    Command4_Click(p);
    rig.Play({On(kRightKey, 100)});
    EXPECT_EQ(p.live.PlayingBar, 2000);
    EXPECT_EQ(p.form.Text3.Text(), " 2000");
    // Presses after the last slot send nothing and leave the bar at 2000.
    EXPECT_TRUE(rig.Play({On(kRightKey, 100), On(kRightKey, 100)}).empty());
    EXPECT_EQ(p.live.PlayingBar, 2000);
    EXPECT_EQ(p.form.Text3.Text(), " 2000");
}

TEST(PlayEngineBars, BarsThatAllBeginAtTheSameSlotAreAnnouncedUpToTheLastOfTheTable) {
    // No bar entries at all: every bar begins at slot 0, the slot a start at bar 0 reaches first.
    PlayRig rig;
    // With no Bar lines, Command4 unanswered starts at bar 0. The first press only announces "
    // 2000" and sends nothing. The second press plays the one Cn4.
    rig.Load("LastBar 3\nSlotCount 0 1\nOn 0 1 [Cn4-11]\nOff 0 1 [Cn4]\n");
    Program& p = rig.p;
    Command4_Click(p);  // no answer: bar 0
    EXPECT_TRUE(rig.Play({On(kRightKey, 100)}).empty());
    EXPECT_EQ(p.form.Text3.Text(), " 2000");
    EXPECT_EQ(p.live.PlayingBar, 0);
    EXPECT_EQ(rig.Play({On(kRightKey, 100)}), (Messages{On(60, 100)}));
}

// An output that hands every message to a probe on the sending thread.
class ProbeOutput : public MidiOutputPort {
public:
    // Holds a reference to the backend's probe, so a probe assigned after opening is still the one
    // called. The backend must outlive this output.
    explicit ProbeOutput(std::function<void(std::uint32_t)>& probe) : probe_(probe) {}
    void SendShort(std::uint32_t message) noexcept override { probe_(message); }

private:
    std::function<void(std::uint32_t)>& probe_;
};

class ProbeBackend : public MidiBackend {
public:
    std::function<void(std::uint32_t)> probe;
    std::vector<std::string> InputNames() override { return {}; }
    std::vector<std::string> OutputNames() override { return {"probe"}; }
    InputOpening OpenInput(int, MidiInputHandler, void*) override { return nullptr; }
    OutputOpening OpenOutput(int) override { return std::make_unique<ProbeOutput>(probe); }
};

TEST(PlayEngineOrder, TheReadoutIsQueuedBeforeTheFirstNoteOfAPress) {
    PlayRig rig;
    rig.Load(kPiece);
    Program& p = rig.p;
    auto backend = std::make_unique<ProbeBackend>();
    ProbeBackend& probe = *backend;
    p.midi.AddBackend(std::move(backend));
    p.midi.OutputNames();
    p.midi.OutOpen(1);
    p.live.NextBar = 1;
    p.live.ShowNotes = true;
    // The callback runs on this thread here, so the probe may drain as the window would.
    std::vector<std::string> shownAtSend;
    std::vector<std::string> listedAtSend;
    // Each send first drains the readout queue, so the texts recorded show what had been queued
    // before that note went out.
    probe.probe = [&](std::uint32_t) {
        DrainReadouts(p);
        shownAtSend.push_back(p.form.Text1.Text());
        listedAtSend.push_back(p.form.Text2.Text());
    };
    OpenEngine(p.live);
    InputCallback(p.engine, On(kRightKey, 100));
    CloseEngine(p.live);
    // Slot 1 sends two notes, 60 and 64.
    ASSERT_EQ(shownAtSend.size(), 2u);
    EXPECT_EQ(shownAtSend[0], "Cn4En4 on");
    EXPECT_EQ(p.form.Text3.Text(), " 1");
    EXPECT_EQ(listedAtSend[0], "Cn4 voice: 1  -0%\r\n") << "each note's line precedes the note";
    // 38 is the length of the two listing lines, 19 characters each including "\r\n".
    EXPECT_EQ(listedAtSend[1].substr(0, 38), "Cn4 voice: 1  -0%\r\nEn4 voice: 2  -0%\r\n");
}

TEST(PlayEngineGate, AClosedEngineIgnoresEveryMessage) {
    PlayRig rig;
    rig.Load(kPiece);
    rig.p.midi.OutputNames();
    rig.p.midi.OutOpen(0);
    // No OpenEngine was called, so the callback must neither send nor move a position.
    InputCallback(rig.p.engine, On(kRightKey, 100));
    InputCallback(rig.p.engine, PackShort(0xB0, 64, 127));
    EXPECT_TRUE(rig.t.midiLog->Sent().empty());
    EXPECT_EQ(rig.p.live.OnPosition[0], 0);
}

}  // namespace
}  // namespace tap::test
