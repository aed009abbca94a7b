/*
 * Turns a list of timed short messages into stereo float samples by running a synth with the
 * shared settings, then packs those samples into a 16-bit PCM WAV file. RenderOffline first checks
 * the sample rate and the total length and builds the synth. It then sorts the messages by time
 * and, for each message, renders audio up to that message's frame before applying it. The sound's
 * tail is rendered last. WriteWav builds the header and the clipped samples in memory and hands
 * them to the atomic file writer in one call.
 */
#include "play/synth/OfflineRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/AtomicFile.h"
#include "play/synth/BuiltInSynth.h"
#include "play/synth/FluidSupport.h"

namespace tap {

namespace {

// Size of the stack buffers in RenderFrames, so the synth is asked for at most this many frames
// per call.
constexpr int kBlockFrames = 64;

void RenderFrames(fluid_synth_t* synth, std::size_t frames, std::vector<float>& out) {
    float left[kBlockFrames];
    float right[kBlockFrames];
    while (frames > 0) {
        // For example, 150 frames are rendered as blocks of 64, 64 and 22.
        const int block = static_cast<int>(std::min<std::size_t>(frames, kBlockFrames));
        // The library fills the left and right buffers separately (offset 0, stride 1), and the
        // loop below interleaves them into `out`.
        fluid_synth_write_float(synth, block, left, 0, 1, right, 0, 1);
        for (int i = 0; i < block; ++i) {
            out.push_back(left[i]);
            out.push_back(right[i]);
        }
        frames -= static_cast<std::size_t>(block);
    }
}

// Writes the least significant byte first: 16 with 4 bytes gives 16, 0, 0, 0.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFFu));
}

}  // namespace

Rendering RenderOffline(const std::vector<TimedMessage>& messages, const RenderOptions& options) {
    Rendering rendering;
    rendering.sampleRate = options.sampleRate;
    if (options.sampleRate < 8000 || options.sampleRate > 192000) {
        rendering.problem = "The sample rate " + std::to_string(options.sampleRate) + " is outside 8000 to 192000";
        return rendering;
    }
    // Checked one by one, so that no sum below can leave the 64 bits.
    std::int64_t lastMs = 0;
    for (const TimedMessage& timed : messages) lastMs = std::max(lastMs, timed.ms);
    const std::int64_t tailMs = std::clamp<std::int64_t>(options.tailMs, 0, kMaxRenderMs);
    // tailMs has been clamped to [0, kMaxRenderMs], so the subtraction cannot go negative. With
    // the default 3000 ms tail, the last message may be at most 1,197,000 ms.
    if (lastMs > kMaxRenderMs - tailMs) {
        rendering.problem = "The performance lasts " + std::to_string(lastMs / 1000) + " s; at most " +
                            std::to_string(kMaxRenderMs / 1000) + " s, the sound's tail included, are rendered";
        return rendering;
    }
    auto settings = synth::NewSettings(options.sampleRate);
    // When settings could not be made, NewSynth still sets rendering.problem, so an empty sample
    // list always comes with a reason.
    auto synth = synth::NewSynth(settings.get(), options.soundFont.empty() ? FindSoundFont() : options.soundFont,
                                 &rendering.problem);
    if (!synth) return rendering;

    // A stable sort keeps messages with equal times in the order given, so a note-off followed by
    // a note-on at the same millisecond is not swapped.
    std::vector<TimedMessage> ordered = messages;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.ms < b.ms; });
    const auto frameAt = [&](std::int64_t ms) {
        // Negative times count as 0. The arithmetic is 64-bit, so at 44100 Hz, 1500 ms is 66150
        // frames, and even 1,200,000 ms at 192000 Hz fits.
        return static_cast<std::size_t>(std::max<std::int64_t>(ms, 0) * options.sampleRate / 1000);
    };
    const std::int64_t endMs = (ordered.empty() ? 0 : std::max<std::int64_t>(ordered.back().ms, 0)) + tailMs;
    rendering.samples.reserve(frameAt(endMs) * 2);

    std::size_t frame = 0;
    for (const TimedMessage& timed : ordered) {
        const std::size_t at = frameAt(timed.ms);
        // Messages that fall on the same frame are applied back to back with no audio between
        // them. Because the list is sorted, `frame` never moves backwards.
        if (at > frame) {
            RenderFrames(synth.get(), at - frame, rendering.samples);
            frame = at;
        }
        synth::ApplyShortMessage(synth.get(), timed.message);
    }
    if (frameAt(endMs) > frame) RenderFrames(synth.get(), frameAt(endMs) - frame, rendering.samples);
    return rendering;
}

bool WriteWav(const std::string& path, const Rendering& rendering, std::string* problem) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(rendering.samples.size() * 2);
    std::string bytes = "RIFF";
    // 36 counts "WAVE", the 8-byte fmt chunk header, its 16-byte body and the 8-byte data chunk
    // header.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);  // format chunk size
    PutLittleEndian(bytes, 1, 2);   // PCM
    PutLittleEndian(bytes, 2, 2);   // channels
    PutLittleEndian(bytes, static_cast<std::uint32_t>(rendering.sampleRate), 4);
    // Two channels times two bytes per sample.
    PutLittleEndian(bytes, static_cast<std::uint32_t>(rendering.sampleRate) * 4, 4);  // bytes per second
    PutLittleEndian(bytes, 4, 2);   // bytes per frame
    PutLittleEndian(bytes, 16, 2);  // bits per sample
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    bytes.reserve(bytes.size() + dataBytes);
    for (float sample : rendering.samples) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        // Samples are clipped to [-1, 1], so 1.0 becomes 32767 and -1.0 becomes -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        // The cast to uint16 keeps the two's-complement bits of negative samples.
        PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }

    AtomicWriteError failure;
    if (!WriteFileAtomically(path, bytes, failure)) {
        *problem = "Cannot write " + path + " (" + failure.reason + ")";
        return false;
    }
    return true;
}

}  // namespace tap
