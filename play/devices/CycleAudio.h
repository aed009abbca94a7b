#pragma once
// A MIDI back end with a real-time cycle of its own (JACK's process callback) can render audio in
// that cycle, after it has handed the cycle's input to the engine. A synthesizer rendered there
// sounds a key in the very cycle the key arrived, where an audio client of its own may be run
// before ours by the server and sound the key one period late.
#include <optional>

namespace tap {

// The host's cycle: frames per call and rate; the playback latency the server reports for our
// sound (0 when it has not said).
struct CycleAudioFormat {
    int periodFrames = 0;
    double sampleRate = 0;
    int playbackLatencyFrames = 0;
};

class CycleRenderer {
public:
    // Fills one cycle of stereo sound. thread: the host's cycle (no lock, no allocation, no I/O)
    virtual void RenderCycle(float* left, float* right, int frames) noexcept = 0;

protected:
    ~CycleRenderer() = default;
};

class CycleAudioHost {
public:
    virtual ~CycleAudioHost() = default;
    // Window thread. The cycle a renderer would get; nothing when the host cannot run one now.
    virtual std::optional<CycleAudioFormat> CycleFormat() = 0;
    // Window thread. Calls renderer once every cycle, after the cycle's input, and connects its
    // sound to the system's playback; nothing (and no calls) when the host cannot.
    virtual std::optional<CycleAudioFormat> AttachRenderer(CycleRenderer& renderer) = 0;
    // Window thread. When it returns, the renderer is not called any more.
    virtual void DetachRenderer() = 0;
};

}  // namespace tap
