#include "play/synth/AudioPaths.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace tap {

namespace {

constexpr double kDesktopRate = 48000;
constexpr int kUnknownDriverPeriodFrames = 128;

// The drivers this table knows, in the order they are tried. JACK runs at the server's own
// period; ALSA goes to the default card through ALSA's own conversion, without a sound server's
// plug-in between; the sound servers are asked for 2 x 128 frames.
struct KnownDriver {
    const char* driver;     // the synthesizer library's name
    const char* shown;      // the name a person reads
    const char* condition;  // what must hold beyond the library offering it, for the person
    int periodFrames;       // 0: the running JACK server's
    const char* device;
};
constexpr KnownDriver kKnownDrivers[] = {
    {"jack", "JACK", " (with its server running)", 0, ""},
    {"alsa", "ALSA", "", 64, "sysdefault"},
    {"pipewire", "PipeWire", "", 128, ""},
    {"pulseaudio", "PulseAudio", "", 128, ""},
};

const KnownDriver* FindKnown(const std::string& driver) {
    for (const KnownDriver& known : kKnownDrivers)
        if (driver == known.driver) return &known;
    return nullptr;
}

bool Offered(const std::vector<std::string>& offered, const std::string& driver) {
    return std::find(offered.begin(), offered.end(), driver) != offered.end();
}

std::string ShownName(const std::string& driver) {
    const KnownDriver* known = FindKnown(driver);
    return known ? known->shown : driver;
}

}  // namespace

std::vector<std::string> KnownAudioDrivers(const std::vector<std::string>& offered) {
    std::vector<std::string> drivers;
    for (const KnownDriver& known : kKnownDrivers)
        if (Offered(offered, known.driver)) drivers.emplace_back(known.driver);
    return drivers;
}

std::string KnownAudioDriversText() {
    std::string text;
    const std::size_t count = std::size(kKnownDrivers);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += i + 1 == count ? " or " : ", ";
        text += kKnownDrivers[i].shown;
        text += kKnownDrivers[i].condition;
    }
    return text;
}

std::vector<AudioPath> LowLatencyPaths(const std::vector<std::string>& offered,
                                       const std::optional<JackServerFormat>& jackServer) {
    std::vector<AudioPath> paths;
    for (const KnownDriver& known : kKnownDrivers) {
        if (!Offered(offered, known.driver)) continue;
        if (known.periodFrames == 0) {
            if (jackServer) paths.push_back({known.driver, jackServer->periodFrames, 2, jackServer->sampleRate, ""});
        } else {
            paths.push_back({known.driver, known.periodFrames, 2, kDesktopRate, known.device});
        }
    }
    for (const std::string& driver : offered)
        if (!FindKnown(driver)) paths.push_back({driver, kUnknownDriverPeriodFrames, 2, kDesktopRate, ""});
    return paths;
}

double OutputLatencyMs(const AudioPath& path) {
    if (path.sampleRate <= 0) return 0;
    return 1000.0 * path.periodFrames * path.periods / path.sampleRate;
}

std::string DescribeAudioPath(const AudioPath& path) {
    char text[160];
    std::snprintf(text, sizeof text, "%s, %d x %d frames at %.0f Hz: %.1f ms", ShownName(path.driver).c_str(),
                  path.periods, path.periodFrames, path.sampleRate, OutputLatencyMs(path));
    return text;
}

std::optional<std::size_t> OpenFirstPath(const std::vector<AudioPath>& paths, const AudioPathOpener& open) {
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (open(paths[i])) return i;
    return std::nullopt;
}

}  // namespace tap
