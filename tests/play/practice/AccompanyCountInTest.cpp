// The accompaniment counted in: with the count-in chosen, a bar of clicks from the start of
// playing leads the player to their first chord; the program's hand comes in on that count and
// then follows the player's taps. Set up as "Start playing" sets it up (AccompanistFor), on a
// small MIDI piece in 4/4 at 120 crotchets a minute (a crotchet lasts 500 ms).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>

#include "KeyMessages.h"
#include "MidiXmlPiece.h"
#include "TestProgram.h"
#include "commands/Accompaniment.h"
#include "import/midixml/MidiXmlReader.h"

namespace tap::test {
namespace {

constexpr int kTicks = 480;

// The program's left hand (voice 2): crotchets C3 E3 G3 C4 in bar 1, a semibreve C3 in bar 2.
TrackText LeftHand() {
    TrackText track;
    for (int note : {48, 52, 55, 60}) track.On(0, note).Off(480, note);
    track.On(0, 48).Off(1920, 48);
    return track;
}

// The player's right hand (voice 1) from the first beat: minims C5 D5, a semibreve E5.
std::string Together() {
    TrackText right;
    right.TimeSignature(4, 2).On(0, 72).Off(960, 72).On(0, 74).Off(960, 74).On(0, 76).Off(1920, 76);
    return MidiXmlText(kTicks, {right, LeftHand()});
}

// The player's right hand from the third beat: a minim C5, then a semibreve D5 in bar 2.
std::string ProgramFirst() {
    TrackText right;
    right.TimeSignature(4, 2).On(960, 72).Off(960, 72).On(0, 74).Off(1920, 74);
    return MidiXmlText(kTicks, {right, LeftHand()});
}

using Timed = std::vector<std::pair<std::int64_t, int>>;  // (ms, note)

std::int64_t NsAtZero(void*) noexcept { return 0; }

// piece read into p with voice 1 for the right hand and voice 2 for the left, as the two-hands
// mode reads it, playing starting at 0.
void ReadTwoHands(const std::string& piece, Program& p) {
    MidiXmlOptions options;
    options.AllVoices = false;
    options.RightHandVoices = "1";
    options.LeftHandVoices = "2";
    std::istringstream text(piece);
    const MidiXmlResult read = ReadMidiXml(text, options);
    ASSERT_TRUE(read.read);
    p.score = read.score;
    p.times = read.times;
    p.live.PlayerPresses.clock = &NsAtZero;
}

// The notes struck, in ms: the clicks (channel 10) and the program's hand's presses.
void SplitClicksAndPresses(const std::vector<SentNote>& sent, Timed& clicks, Timed& presses) {
    for (const SentNote& s : sent) {
        if (!IsSoundingOn(s.message)) continue;
        const std::int64_t ms = std::llround(static_cast<double>(s.ns) / 1e6);
        ((s.message & 0x0F) == 9 ? clicks : presses).emplace_back(ms, Pitch(s.message));
    }
}

TEST(AccompanyCountIn, ABarOfClicksLeadsToThePlayersFirstChord) {
    const struct {
        const char* what;
        std::string piece;
        int fromBar;
        bool countIn, metronome;
        std::vector<std::pair<int, std::int64_t>> taps;  // (the player's slot, ms)
        Timed clicks;                                    // channel 10
        Timed presses;                                   // the program's hand
    } cases[] = {
        {"without a count-in nothing sounds before the first tap", Together(), 1, false, false,
         {{1, 0}, {2, 1000}, {3, 2000}}, {}, {{0, 48}, {500, 52}, {1000, 55}, {1500, 60}, {2000, 48}}},
        {"a bar of clicks, then the program's hand with the player's first chord", Together(), 1, true, false,
         {{1, 2000}, {2, 3000}, {3, 4000}}, {{0, 76}, {500, 77}, {1000, 77}, {1500, 77}},
         {{2000, 48}, {2500, 52}, {3000, 55}, {3500, 60}, {4000, 48}}},
        {"the metronome goes on from the count-in", Together(), 1, true, true, {{1, 2000}, {2, 3000}, {3, 4000}},
         {{0, 76}, {500, 77}, {1000, 77}, {1500, 77}, {2000, 76}, {2500, 77}, {3000, 77}, {3500, 77}, {4000, 76},
          {4500, 77}, {5000, 77}, {5500, 77}},
         {{2000, 48}, {2500, 52}, {3000, 55}, {3500, 60}, {4000, 48}}},
        {"a first chord after the count-in is waited for", Together(), 1, true, false,
         {{1, 2300}, {2, 3300}, {3, 4300}}, {{0, 76}, {500, 77}, {1000, 77}, {1500, 77}},
         {{2300, 48}, {2800, 52}, {3300, 55}, {3800, 60}, {4300, 48}}},
        {"a first chord before the count-in is over ends it", Together(), 1, true, false,
         {{1, 1200}, {2, 2200}, {3, 3200}}, {{0, 76}, {500, 77}, {1000, 77}},
         {{1200, 48}, {1700, 52}, {2200, 55}, {2700, 60}, {3200, 48}}},
        {"without a tap only the count-in sounds", Together(), 1, true, false, {},
         {{0, 76}, {500, 77}, {1000, 77}, {1500, 77}}, {}},
        {"a count-in to bar 2 clicks its beats", Together(), 2, true, false, {{3, 2000}},
         {{0, 76}, {500, 77}, {1000, 77}, {1500, 77}}, {{2000, 48}}},
        {"the program's hand comes in on the count before the player's first chord", ProgramFirst(), 1, true, false,
         {{1, 3000}, {2, 4000}}, {{0, 76}, {500, 77}, {1000, 77}, {1500, 77}},
         {{2000, 48}, {2500, 52}, {3000, 55}, {3500, 60}, {4000, 48}}},
        {"without a count-in the program's hand catches up after the first tap", ProgramFirst(), 1, false, false,
         {{1, 1000}, {2, 2000}}, {}, {{1000, 48}, {1167, 52}, {1333, 55}, {1500, 60}, {2000, 48}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestProgram t;
        Program& p = t.p;
        ASSERT_NO_FATAL_FAILURE(ReadTwoHands(c.piece, p));
        p.settings.CountIn = c.countIn;
        p.settings.Metronome = c.metronome;
        p.live.NextBar = c.fromBar;
        for (int hand : {kRightHand, kLeftHand})
            p.live.OnPosition[static_cast<std::size_t>(hand)] = p.score.BarFirstSlot(hand, kKindOn, c.fromBar) - 1;

        Accompanist accompanist = AccompanistFor(p, kLeftHand);
        std::vector<PlayerTap> taps;
        for (const auto& [slot, ms] : c.taps) taps.push_back({slot, ms * 1'000'000});
        Timed clicks, presses;
        SplitClicksAndPresses(AccompanyOffline(accompanist, taps), clicks, presses);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(presses, c.presses);
    }
}

// A jump while the program accompanies (GoToBar, "<", ">") sets the hand up again from the bar
// jumped to, in the tempo it heard before the jump and without a count-in; a start counts in
// and takes the piece's own tempo until the taps tell.
TEST(AccompanyCountIn, AJumpWhilePlayingGoesOnInTheHeardTempoWithoutACountIn) {
    const struct {
        const char* what;
        bool countIn;
        std::optional<double> goingOnAt;
        std::int64_t tapMs;  // the player's first chord
        Timed clicks;
        Timed presses;
    } cases[] = {
        {"a start counts in", true, std::nullopt, 2000, {{0, 76}, {500, 77}, {1000, 77}, {1500, 77}},
         {{2000, 48}, {2500, 52}}},
        {"a jump at half the piece's tempo", true, 2.0, 0, {}, {{0, 48}, {1000, 52}}},
        {"a jump at twice the piece's tempo", false, 0.5, 0, {}, {{0, 48}, {250, 52}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestProgram t;
        Program& p = t.p;
        ASSERT_NO_FATAL_FAILURE(ReadTwoHands(Together(), p));
        p.settings.CountIn = c.countIn;
        p.live.NextBar = 1;

        Accompanist accompanist = AccompanistFor(p, kLeftHand, c.goingOnAt);
        Timed clicks, presses;
        SplitClicksAndPresses(AccompanyOffline(accompanist, {PlayerTap{1, c.tapMs * 1'000'000}}), clicks, presses);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(presses, c.presses);
    }
}

}  // namespace
}  // namespace tap::test
