// The built-in synthesizer's way to the sound card: the table of paths and the choice of the
// first that opens, with a fake driver standing in for the sound system.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "play/synth/AudioPaths.h"

namespace tap {
namespace {

// Reduces the paths to their driver names, so whole orders compare in one EXPECT_EQ.
std::vector<std::string> Drivers(const std::vector<AudioPath>& paths) {
    std::vector<std::string> drivers;
    for (const AudioPath& path : paths) drivers.push_back(path.driver);
    return drivers;
}

// Listed out of the table's order on purpose, so the tests show the order comes from the table and
// not from what is offered.
const std::vector<std::string> kEveryDriver = {"pulseaudio", "pipewire", "alsa", "jack"};

TEST(LowLatencyPaths, JackWhenItsServerRunsThenAlsaThenTheSoundServers) {
    struct Case {
        const char* what;
        std::vector<std::string> offered;
        std::optional<JackServerFormat> server;
        std::vector<std::string> order;
    };
    // JACK comes only with both a running server and the driver on offer; drivers unknown to the
    // table follow the known ones, in the order they were offered.
    const Case cases[] = {
        {"a JACK server runs", kEveryDriver, JackServerFormat{256, 44100}, {"jack", "alsa", "pipewire", "pulseaudio"}},
        {"no JACK server", kEveryDriver, std::nullopt, {"alsa", "pipewire", "pulseaudio"}},
        {"a server, but no JACK driver", {"alsa", "pulseaudio"}, JackServerFormat{128, 48000}, {"alsa", "pulseaudio"}},
        {"nothing offered", {}, JackServerFormat{128, 48000}, {}},
        {"drivers the table does not know come last", {"oss", "pipewire", "sndio"}, std::nullopt,
         {"pipewire", "oss", "sndio"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drivers(LowLatencyPaths(c.offered, c.server)), c.order);
    }
}

TEST(LowLatencyPaths, EachPathAsksForItsSmallestBuffer) {
    const auto paths = LowLatencyPaths(kEveryDriver, JackServerFormat{256, 44100});
    // Four paths because all four drivers are offered and a server is given.
    ASSERT_EQ(paths.size(), 4u);
    // JACK at the server's own period and rate.
    EXPECT_EQ(paths[0].periodFrames, 256);
    EXPECT_EQ(paths[0].sampleRate, 44100);
    // ALSA straight to the card: 2 x 64 frames at 48 kHz.
    EXPECT_EQ(paths[1].periodFrames, 64);
    EXPECT_EQ(paths[1].periods, 2);
    EXPECT_EQ(paths[1].sampleRate, 48000);
    EXPECT_EQ(paths[1].device, "sysdefault");
    // The sound servers, PipeWire and PulseAudio here, ask for 256 frames in all however they
    // split them into periods.
    for (std::size_t i = 2; i < paths.size(); ++i) {
        EXPECT_EQ(paths[i].periodFrames * paths[i].periods, 256) << paths[i].driver;
        EXPECT_EQ(paths[i].device, "") << "the sound server's own default";
    }
}

TEST(KnownAudioDrivers, KeepsTheTablesOrderAndLeavesOutWhatItDoesNotKnow) {
    // "oss" is left out and the rest come back in the table's order, not in the order given.
    EXPECT_EQ(KnownAudioDrivers({"pulseaudio", "oss", "pipewire", "alsa", "jack"}),
              (std::vector<std::string>{"jack", "alsa", "pipewire", "pulseaudio"}));
    EXPECT_EQ(KnownAudioDrivers({"oss", "pulseaudio"}), std::vector<std::string>{"pulseaudio"});
    EXPECT_EQ(KnownAudioDriversText(), "JACK (with its server running), ALSA, PipeWire or PulseAudio");
}

TEST(OutputLatencyMs, IsPeriodsTimesPeriodOverRate) {
    // 2 x 64 / 48000 s is 2.667 ms; 2 x 256 / 44100 s is 11.610 ms.
    EXPECT_NEAR(OutputLatencyMs({"alsa", 64, 2, 48000, ""}), 2.667, 0.001);
    EXPECT_NEAR(OutputLatencyMs({"jack", 256, 2, 44100, ""}), 11.610, 0.001);
    EXPECT_EQ(OutputLatencyMs({"x", 64, 2, 0, ""}), 0) << "no rate, no division by zero";
    // The description rounds to one decimal: 2.667 ms shows as 2.7, and 2 x 128 / 48000 s shows as
    // 5.3.
    EXPECT_EQ(DescribeAudioPath({"alsa", 64, 2, 48000, "sysdefault"}), "ALSA, 2 x 64 frames at 48000 Hz: 2.7 ms");
    EXPECT_EQ(DescribeAudioPath({"pulseaudio", 128, 2, 48000, ""}), "PulseAudio, 2 x 128 frames at 48000 Hz: 5.3 ms");
}

// OpenFirstPath tries the paths in order, stops at the first one the callback opens and gives its
// index, or nothing when none opens.
TEST(OpenFirstPath, TakesTheFirstPathTheFakeDriverOpensAfterTryingThoseBeforeIt) {
    struct Case {
        const char* what;
        std::map<std::string, bool> opens;  // the fake driver table: does this driver open?
        std::optional<std::string> opened;
        std::vector<std::string> tried;
    };
    const Case cases[] = {
        {"JACK opens", {{"jack", true}, {"alsa", true}}, "jack", {"jack"}},
        {"ALSA busy, PipeWire opens", {{"jack", false}, {"alsa", false}, {"pipewire", true}}, "pipewire",
         {"jack", "alsa", "pipewire"}},
        {"only PulseAudio", {{"pulseaudio", true}}, "pulseaudio", {"jack", "alsa", "pipewire", "pulseaudio"}},
        {"none opens", {}, std::nullopt, {"jack", "alsa", "pipewire", "pulseaudio"}},
    };
    // A server is given, so JACK leads and the table's full order is tried.
    const auto paths = LowLatencyPaths(kEveryDriver, JackServerFormat{128, 48000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> tried;
        // The callback logs each attempt, so the test sees how many paths were tried before the
        // opening one.
        const auto opened = OpenFirstPath(paths, [&](const AudioPath& path) {
            tried.push_back(path.driver);
            const auto found = c.opens.find(path.driver);
            // A driver missing from the case's map counts as not opening.
            return found != c.opens.end() && found->second;
        });
        EXPECT_EQ(tried, c.tried);
        ASSERT_EQ(opened.has_value(), c.opened.has_value());
        if (opened) {
            EXPECT_EQ(paths[*opened].driver, *c.opened);
        }
    }
}

}  // namespace
}  // namespace tap
