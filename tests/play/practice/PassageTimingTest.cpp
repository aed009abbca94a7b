// Small MIDI pieces read as a file is and listened to: each note at its written time from the
// start of the bar listening begins at, bars counted from tick 0 whatever the time units, no
// note lost to the voice tables.
#include <gtest/gtest.h>

#include <sstream>

#include "KeyMessages.h"
#include "MidiXmlPiece.h"
#include "import/midixml/MidiXmlReader.h"
#include "play/TimedPlayer.h"

namespace tap::test {
namespace {

// 480 ticks a crotchet, 120 crotchets a minute: a crotchet lasts 500 ms.
constexpr int kTicks = 480;

// A rest on every downbeat of eight 4/4 bars: a crotchet of C4 on each bar's second beat.
std::string RestOnEveryDownbeat() {
    TrackText track;
    track.TimeSignature(4, 2);
    for (int bar = 0; bar < 8; ++bar) track.On(bar == 0 ? 480 : 1440, 60).Off(480, 60);
    return MidiXmlText(kTicks, {track});
}

// No time signature: notes at ticks 960, 1000 and 2880.
std::string NoSignatureNotesAt960() {
    TrackText track;
    track.On(960, 60).On(40, 64).Off(440, 60).Off(0, 64).On(1440, 67).Off(480, 67);
    return MidiXmlText(kTicks, {track});
}

// One track a voice, each a crotchet of its own pitch, all at tick 0.
std::string Voices(int count) {
    std::vector<TrackText> tracks(static_cast<std::size_t>(count));
    for (int voice = 0; voice < count; ++voice)
        tracks[static_cast<std::size_t>(voice)].On(0, 12 + voice).Off(480, 12 + voice);
    return MidiXmlText(kTicks, tracks);
}

struct TimingCase {
    const char* name;
    std::string piece;
    std::string timeUnits;  // the player's time units; empty: none
    int fromBar;
    int lastBar;
    std::vector<std::int64_t> firstPressesMs;  // the first note-ons' times, in order
    std::size_t presses;                       // note-ons in all
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class PassageTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(PassageTiming, EveryNoteAtItsTimeFromTheStartOfTheBar) {
    const TimingCase& c = GetParam();
    MidiXmlOptions options;
    options.TimeUnitsPerBar = c.timeUnits;
    std::istringstream text(c.piece);
    const MidiXmlResult read = ReadMidiXml(text, options);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.score.LastBar, c.lastBar);
    PassageOptions passage;
    passage.fromBar = c.fromBar;
    std::vector<std::int64_t> pressesMs;
    for (const SentNote& s : PlayPassageOffline(BuildPassage(read.score, read.times, passage)))
        if (IsSoundingOn(s.message)) pressesMs.push_back(s.ns / 1'000'000);
    EXPECT_EQ(pressesMs.size(), c.presses);
    pressesMs.resize(std::min(pressesMs.size(), c.firstPressesMs.size()));
    EXPECT_EQ(pressesMs, c.firstPressesMs);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PassageTiming,
    ::testing::Values(
        TimingCase{"RestOnEveryDownbeatFromBar1", RestOnEveryDownbeat(), "", 1, 8, {500, 2500, 4500}, 8},
        TimingCase{"RestOnEveryDownbeatFromBar5", RestOnEveryDownbeat(), "", 5, 8, {500, 2500}, 4},
        TimingCase{"NoSignatureDefault", NoSignatureNotesAt960(), "", 1, 2, {1000, 1041, 3000}, 3},
        TimingCase{"NoSignatureFourUnitsCountsFromTick0", NoSignatureNotesAt960(), "4", 1, 2, {1000, 1041, 3000}, 3},
        TimingCase{"NoSignatureFourUnitsBar2", NoSignatureNotesAt960(), "4", 2, 2, {1000}, 1},
        TimingCase{"NoSignatureThreeUnitsBarsAt0And1440And2880", NoSignatureNotesAt960(), "3", 3, 3, {0}, 1},
        TimingCase{"NinetyVoices", Voices(90), "", 1, 1, {0}, 90},
        TimingCase{"AHundredAndFifteenVoicesLoseNoNote", Voices(115), "", 1, 1, {0}, 115}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The percussion note-ons (channel 10) of a passage: (ms, note).
std::vector<std::pair<std::int64_t, int>> Clicks(const std::vector<SentNote>& sent) {
    std::vector<std::pair<std::int64_t, int>> clicks;
    for (const SentNote& s : sent)
        if ((s.message & 0xFF) == 0x99) clicks.emplace_back(s.ns / 1'000'000, Pitch(s.message));
    return clicks;
}

TEST(PassageClicks, TheMetronomeClicksThePiecesBeatsAndTheCountInOneBarBeforeIt) {
    // Two bars of 6/8 (beats of a dotted crotchet, 750 ms), one of 2/4 (ending a tick early, so
    // no empty bar follows), a note on each downbeat.
    TrackText track;
    track.TimeSignature(6, 3).On(0, 60).Off(1440, 60).On(0, 62).Off(1440, 62);
    track.TimeSignature(2, 2).On(0, 64).Off(959, 64);
    std::istringstream text(MidiXmlText(kTicks, {track}));
    const MidiXmlResult read = ReadMidiXml(text, MidiXmlOptions{});
    ASSERT_EQ(read.score.LastBar, 3);
    const struct {
        const char* what;
        int fromBar;
        bool countIn, metronome;
        std::vector<std::pair<std::int64_t, int>> clicks;
        std::int64_t firstPressMs;
    } cases[] = {
        {"neither", 1, false, false, {}, 0},
        {"metronome from bar 1", 1, false, true, {{0, 76}, {750, 77}, {1500, 76}, {2250, 77}, {3000, 76}, {3500, 77}}, 0},
        {"count-in to bar 2", 2, true, false, {{0, 76}, {750, 77}}, 1500},
        {"count-in to the last bar, as long as its signature says", 3, true, true,
         {{0, 76}, {500, 77}, {1000, 76}, {1500, 77}}, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PassageOptions options;
        options.fromBar = c.fromBar;
        options.countIn = c.countIn;
        options.metronome = c.metronome;
        const std::vector<SentNote> sent = PlayPassageOffline(BuildPassage(read.score, read.times, options));
        EXPECT_EQ(Clicks(sent), c.clicks);
        const auto press = std::find_if(sent.begin(), sent.end(), [](const SentNote& s) {
            return IsSoundingOn(s.message) && (s.message & 0x0F) == 0;  // the piece's, not a click
        });
        ASSERT_NE(press, sent.end());
        EXPECT_EQ(press->ns / 1'000'000, c.firstPressMs);
    }
}

}  // namespace
}  // namespace tap::test
