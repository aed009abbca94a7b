#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "MidiFileReader.h"
#include "play/record/StandardMidiFile.h"

namespace tap {
namespace {

using test::ParseMidiFile;
namespace fs = std::filesystem;

constexpr std::int64_t kMs = 1000000;        // nanoseconds
constexpr std::int64_t kStart = 987654321;   // an arbitrary steady-clock reading

TEST(PerformanceMidiFile, HeaderSaysOneTrackAtOneTickPerMillisecond) {
    const auto file = ParseMidiFile(PerformanceMidiBytes({{kStart, 0x643C90}}));
    ASSERT_TRUE(file.ok) << file.why;
    EXPECT_EQ(file.format, 0);
    EXPECT_EQ(file.tracks, 1);
    // 1000 ticks a crotchet at 1 000 000 microseconds a crotchet: a tick is a millisecond.
    EXPECT_EQ(file.division, 1000);
    EXPECT_EQ(file.tempoUs, 1000000u);
}

TEST(PerformanceMidiFile, TimesCountFromTheFirstMessageRoundedToTheNearestMillisecond) {
    struct Case { std::int64_t sinceStartNs; std::uint64_t tick; };
    const Case cases[] = {
        {0, 0},
        {1 * kMs + 400000, 1},          // 1.4 ms
        {1 * kMs + 500000, 2},          // 1.5 ms
        {2 * kMs + 499999, 2},
        {2 * kMs + 700000, 3},
        {130 * kMs, 130},               // gaps of 127 and more take two bytes
        {16514 * kMs, 16514},           // and 16384 and more three
        {3600000 * kMs + 200000, 3600000},  // an hour later, still to the millisecond
    };
    std::vector<RecordedMessage> messages;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        messages.push_back({kStart + cases[i].sinceStartNs, 0x90u | (60u + static_cast<std::uint32_t>(i)) << 8 | 64u << 16});
    const auto file = ParseMidiFile(PerformanceMidiBytes(messages));
    ASSERT_TRUE(file.ok) << file.why;
    ASSERT_EQ(file.events.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(file.events[i].tick, cases[i].tick) << "case " << i;
        EXPECT_EQ(file.events[i].bytes, (std::vector<std::uint8_t>{0x90, static_cast<std::uint8_t>(60 + i), 64}));
    }
}

TEST(PerformanceMidiFile, KeepsChannelMessagesWithTheirLengthsAndLeavesSystemMessagesOut) {
    const std::vector<RecordedMessage> messages = {
        {kStart, 0xF8},                      // clock before the first note does not set time 0
        {kStart + 10 * kMs, 0x7F40B3},       // sustain pedal on channel 4
        {kStart + 11 * kMs, 0x05C0},         // program change: two bytes
        {kStart + 12 * kMs, 0xFF},           // reset would read as a meta event in a track
        {kStart + 13 * kMs, 0x40D0},         // channel pressure: two bytes
        {kStart + 14 * kMs, 0x402000E0u},    // pitch bend; the unused top byte is ignored
        {kStart + 15 * kMs, 0x3C40},         // data bytes without a status
        {kStart + 16 * kMs, 0x00C03C80},     // note-off whose velocity byte has a stray high bit
    };
    const auto file = ParseMidiFile(PerformanceMidiBytes(messages));
    ASSERT_TRUE(file.ok) << file.why;
    using Bytes = std::vector<std::uint8_t>;
    ASSERT_EQ(file.events.size(), 5u);
    EXPECT_EQ(file.events[0].tick, 0u);
    EXPECT_EQ(file.events[0].bytes, (Bytes{0xB3, 0x40, 0x7F}));
    EXPECT_EQ(file.events[1].bytes, (Bytes{0xC0, 0x05}));
    EXPECT_EQ(file.events[2].bytes, (Bytes{0xD0, 0x40}));
    EXPECT_EQ(file.events[3].bytes, (Bytes{0xE0, 0x00, 0x20}));
    EXPECT_EQ(file.events[4].tick, 6u);
    EXPECT_EQ(file.events[4].bytes, (Bytes{0x80, 0x3C, 0x40}));
}

TEST(PerformanceMidiFile, AnEmptyPerformanceIsStillAWholeFile) {
    const auto file = ParseMidiFile(PerformanceMidiBytes({}));
    EXPECT_TRUE(file.ok) << file.why;
    EXPECT_TRUE(file.events.empty());
}

}  // namespace
}  // namespace tap
