#include <gtest/gtest.h>

#include <iterator>

#include "MidiFileReader.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace tap {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CliPerformance, PlayWithMidSavesTheEnginesMessagesAtTheTimesOfTheTaps) {
    test::TempFolder folder;
    const std::string piece = folder.Write("piece.dump", "LastBar 1\nVoiceCount 2\nSlotCount 0 2\nBar 0 0 1 1\nBar 0 1 1 1\n"
                                                          "On 0 1 [Cn4En4-11-12]\nOff 0 1 [Cn4En4]\nOn 0 2 [Gn4-11]\nOff 0 2 [Gn4]\n");
    const std::string taps = folder.Write("taps.txt", "1000 90 46 64\n1250 B0 40 7F\n1500 80 46 00\n2003 90 48 50\n");

    const test::ProgramRun run = test::RunProgram({TAPACCORDO_CLI, "play", piece, taps, "--mid", folder / "take.mid"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string bytes = test::ReadWholeFile(folder / "take.mid");
    const auto file = test::ParseMidiFile(Bytes(bytes.begin(), bytes.end()));
    ASSERT_TRUE(file.ok) << file.why;
    struct Expected { std::uint64_t tick; Bytes bytes; };
    // Local Control, the program's own, is not part of the performance; G4, still held at the
    // end, and the sustain pedal left down are released by the stop at the last tap's time.
    const Expected expected[] = {
        {0, {0x90, 0x3C, 0x64}}, {0, {0x90, 0x40, 0x64}}, {250, {0xB0, 0x40, 0x7F}},
        {500, {0x80, 0x3C, 0x00}}, {500, {0x80, 0x40, 0x00}}, {1003, {0x90, 0x43, 0x50}},
        {1003, {0x80, 0x43, 0x00}}, {1003, {0xB0, 0x40, 0x00}},
    };
    ASSERT_EQ(file.events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(file.events[i].tick, expected[i].tick) << "event " << i;
        EXPECT_EQ(file.events[i].bytes, expected[i].bytes) << "event " << i;
    }
}

}  // namespace
}  // namespace tap
