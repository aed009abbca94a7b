// The times of the slots of a MIDI piece: ticks through the tempo changes to milliseconds.
#include <gtest/gtest.h>

#include <sstream>

#include "MidiXmlPiece.h"
#include "import/midixml/MidiXmlReader.h"

namespace tap::test {
namespace {

// Tempo event data: 51 03 and three bytes of microseconds per crotchet.
std::string TempoData(int us) { return "51 03 " + Hex(us >> 16) + " " + Hex((us >> 8) & 255) + " " + Hex(us & 255); }

MidiXmlResult Read(const std::string& text) {
    std::istringstream in(text);
    return ReadMidiXml(in, MidiXmlOptions{});
}

TEST(MidiSlotTimes, FollowTheTempoChanges) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> tempos;  // (delta ticks, microseconds per crotchet)
        std::vector<double> expectedMs;            // slots 1..4, a crotchet apart at 480 ticks
    };
    const Case cases[] = {
        {"no tempo: 120 a minute", {}, {0, 500, 1000, 1500}},
        {"60 a minute from the start", {{0, 1000000}}, {0, 1000, 2000, 3000}},
        {"faster from the third crotchet", {{0, 500000}, {960, 250000}}, {0, 500, 1000, 1250}},
        {"a change between two notes", {{720, 1000000}}, {0, 500, 750 + 500, 750 + 1500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackText conductor;
        conductor.TimeSignature(4, 2);
        for (const auto& [delta, us] : c.tempos) conductor.Event(delta, "Tempo", TempoData(us));
        TrackText notes;
        notes.On(0, 60).Off(480, 60).On(0, 62).Off(480, 62).On(0, 64).Off(480, 64).On(0, 65).Off(480, 65);
        const MidiXmlResult r = Read(MidiXmlText(480, {conductor, notes}));
        ASSERT_EQ(r.score.SlotCount[kRightHand], 4);
        ASSERT_TRUE(r.times.Covers(r.score));
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_DOUBLE_EQ(r.times.On(kRightHand, slot), c.expectedMs[static_cast<std::size_t>(slot - 1)])
                << "slot " << slot;
    }
}

TEST(MidiSlotTimes, ReleaseIsTheLastNoteEndOfTheSlot) {
    // C4 a crotchet and E4 a minim, both from tick 0; then G4 a crotchet from the minim on.
    TrackText notes;
    notes.On(0, 60).On(0, 64).Off(480, 60).Off(480, 64).On(0, 67).Off(480, 67);
    TrackText conductor;
    conductor.TimeSignature(4, 2);
    const MidiXmlResult r = Read(MidiXmlText(480, {conductor, notes}));
    ASSERT_EQ(r.score.SlotCount[kRightHand], 2);
    // Slot 1's release silences C4 and E4; it comes when E4, the later of them, ends.
    EXPECT_DOUBLE_EQ(r.times.Off(kRightHand, 1), 1000);
    EXPECT_DOUBLE_EQ(r.times.On(kRightHand, 2), 1000);
    EXPECT_DOUBLE_EQ(r.times.Off(kRightHand, 2), 1500);
}

TEST(MidiSlotTimes, EachHandKeepsItsOwnSlotsTimes) {
    // Voice 1 (right): crotchets at 0, 480, 960; voice 2 (left): a minim at 0 and at 960.
    TrackText conductor;
    conductor.TimeSignature(4, 2);
    TrackText right, left;
    right.On(0, 72).Off(480, 72).On(0, 74).Off(480, 74).On(0, 76).Off(480, 76);
    left.On(0, 48).Off(960, 48).On(0, 43).Off(960, 43);
    MidiXmlOptions options;
    options.AllVoices = false;
    options.RightHandVoices = "1";
    options.LeftHandVoices = "2";
    std::istringstream in(MidiXmlText(480, {conductor, right, left}));
    const MidiXmlResult r = ReadMidiXml(in, options);
    ASSERT_EQ(r.score.SlotCount[kLeftHand], 2);
    EXPECT_DOUBLE_EQ(r.times.On(kRightHand, 3), 1000);
    EXPECT_DOUBLE_EQ(r.times.On(kLeftHand, 2), 1000);
    EXPECT_DOUBLE_EQ(r.times.Off(kLeftHand, 1), 1000);
}

}  // namespace
}  // namespace tap::test
