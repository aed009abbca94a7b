#pragma once
// Sounds a list of timed MIDI messages through the built-in synthesizer without a sound card,
// as fast as the computer can: for tests, and for people who want to hear a tapping as a file.
#include <cstdint>
#include <string>
#include <vector>

namespace tap {

struct TimedMessage {
    std::int64_t ms = 0;         // from the start of the rendering
    std::uint32_t message = 0;   // packed short message
};

struct Rendering {
    int sampleRate = 44100;
    std::vector<float> samples;  // stereo, interleaved left/right
    std::string problem;         // why nothing was rendered; empty on success

    std::size_t Frames() const { return samples.size() / 2; }
};

struct RenderOptions {
    int sampleRate = 44100;
    std::int64_t tailMs = 3000;   // rendered after the last message, for the sound to die away
    std::string soundFont;        // empty: the system's General MIDI sound font
};

// The longest rendering, tail included: 20 minutes of stereo floats at 44.1 kHz are 420 MB, and
// the WAV bytes half that again. A longer list is refused with a message, before any memory is
// taken; times before 0 sound at 0.
inline constexpr std::int64_t kMaxRenderMs = 20ll * 60 * 1000;

// Messages are sounded in time order (the order given, for equal times).
Rendering RenderOffline(const std::vector<TimedMessage>& messages, const RenderOptions& options = {});

// A 16-bit PCM WAV file. Written beside the target and renamed into place, so the file named
// is either whole or untouched. False with *problem set when it could not be written.
bool WriteWav(const std::string& path, const Rendering& rendering, std::string* problem);

}  // namespace tap
