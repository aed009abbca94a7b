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

}  // namespace
}  // namespace tap::test
