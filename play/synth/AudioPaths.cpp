#include "play/synth/AudioPaths.h"

#include <algorithm>
#include <cstdio>

namespace tap {

namespace {

constexpr double kDesktopRate = 48000;
constexpr int kAlsaPeriodFrames = 64;
constexpr int kServerPeriodFrames = 128;  // what PipeWire and PulseAudio are asked for
// The default card through ALSA's own conversion, without a sound server's plug-in between.
constexpr const char* kAlsaDevice = "sysdefault";

bool Offered(const std::vector<std::string>& offered, const std::string& driver) {
    return std::find(offered.begin(), offered.end(), driver) != offered.end();
}

std::string ShownName(const std::string& driver) {
    if (driver == "jack") return "JACK";
    if (driver == "alsa") return "ALSA";
    if (driver == "pipewire") return "PipeWire";
    if (driver == "pulseaudio") return "PulseAudio";
    return driver;
}

}  // namespace

std::vector<AudioPath> LowLatencyPaths(const std::vector<std::string>& offered,
                                       const std::optional<JackServerFormat>& jackServer) {
    std::vector<AudioPath> paths;
    if (jackServer && Offered(offered, "jack"))
        paths.push_back({"jack", jackServer->periodFrames, 2, jackServer->sampleRate, ""});
    if (Offered(offered, "alsa")) paths.push_back({"alsa", kAlsaPeriodFrames, 2, kDesktopRate, kAlsaDevice});
    for (const char* server : {"pipewire", "pulseaudio"})
        if (Offered(offered, server)) paths.push_back({server, kServerPeriodFrames, 2, kDesktopRate, ""});
    for (const std::string& driver : offered) {
        const bool known = driver == "jack" || driver == "alsa" || driver == "pipewire" || driver == "pulseaudio";
        if (!known) paths.push_back({driver, kServerPeriodFrames, 2, kDesktopRate, ""});
    }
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
