#pragma once
// The ways the built-in synthesizer can reach the sound card, lowest latency first, and the
// choice of the first that opens. The sound card's buffer is the one delay a player of the
// built-in synthesizer can feel (the synth itself takes microseconds per block), so it is kept
// as small as each path allows.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tap {

// One way out, with the buffer it asks for.
struct AudioPath {
    std::string driver;     // the synthesizer library's name: "jack", "alsa", "pipewire", "pulseaudio"
    int periodFrames = 0;
    int periods = 2;
    double sampleRate = 48000;
    std::string device;     // the driver's device, where it is chosen here ("" for its default)
};

// A JACK server that runs now: its period and rate, which a JACK client must use.
struct JackServerFormat {
    int periodFrames = 0;
    double sampleRate = 0;
};

// The drivers among `offered` that the path table knows, in the order it tries them: "jack",
// "alsa", "pipewire", "pulseaudio".
std::vector<std::string> KnownAudioDrivers(const std::vector<std::string>& offered);

// The known drivers for a person, with what each needs: "JACK (with its server running), ALSA,
// PipeWire or PulseAudio".
std::string KnownAudioDriversText();

// The paths to try, in order: JACK when a server runs (at the server's period), ALSA straight
// to the default card with 2 x 64 frames at 48 kHz, then PipeWire and PulseAudio asking for
// 2 x 128 frames. Only drivers in `offered` are listed; offered drivers this table does not know
// follow with 2 x 128 frames, in the order given.
std::vector<AudioPath> LowLatencyPaths(const std::vector<std::string>& offered,
                                       const std::optional<JackServerFormat>& jackServer);

// The sound buffered between the synth and the sound card: periods x period / rate.
double OutputLatencyMs(const AudioPath& path);

// For the status line and the device listing: "ALSA, 2 x 64 frames at 48000 Hz: 2.7 ms".
std::string DescribeAudioPath(const AudioPath& path);

// Opens the first path that `open` opens (true); the index of that path, or nothing when none
// did. Every path before it has been tried, in order.
using AudioPathOpener = std::function<bool(const AudioPath& path)>;
std::optional<std::size_t> OpenFirstPath(const std::vector<AudioPath>& paths, const AudioPathOpener& open);

}  // namespace tap
