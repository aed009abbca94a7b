// The built-in synthesizer's own share of the delay between a key and its sound, without a
// sound card: what rendering one audio block costs (median and 99.9th percentile, for blocks of
// 64 and 128 frames, silent and with notes sounding), and how many frames after a note-on its
// first sample that is not silence comes. The sound card's buffer, the rest of the delay, is
// periods x period / rate (see AudioPaths).
//   synth_bench [--blocks N]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "play/synth/BuiltInSynth.h"
#include "play/synth/FluidSupport.h"

namespace {

using namespace tap;
using Clock = std::chrono::steady_clock;

constexpr double kRate = 48000;

struct Figures {
    double medianUs;
    double p999Us;
};

Figures Summarise(std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    return {at(0.5), at(0.999)};
}

// One block as the audio thread renders it: the queued messages first, then the library.
void RenderBlock(fluid_synth_t* synth, int frames, std::vector<float>& left, std::vector<float>& right) {
    float* out[2] = {left.data(), right.data()};
    float* effects[4] = {left.data(), right.data(), left.data(), right.data()};
    fluid_synth_process(synth, frames, 4, effects, 2, out);
}

void SilenceAll(fluid_synth_t* synth) {
    fluid_synth_all_sounds_off(synth, -1);
    fluid_synth_system_reset(synth);
}

Figures BlockCost(fluid_synth_t* synth, int frames, int notes, int blocks) {
    std::vector<float> left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames));
    SilenceAll(synth);
    for (int i = 0; i < notes; ++i) synth::ApplyShortMessage(synth, PackShort(0x90, static_cast<std::uint8_t>(48 + i), 100));
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(blocks));
    for (int b = 0; b < blocks; ++b) {
        // Notes are struck again now and then so that they keep sounding through the run.
        if (notes > 0 && b % 200 == 0)
            for (int i = 0; i < notes; ++i)
                synth::ApplyShortMessage(synth, PackShort(0x90, static_cast<std::uint8_t>(48 + i), 100));
        const auto start = Clock::now();
        RenderBlock(synth, frames, left, right);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return Summarise(us);
}

// Frames from a note-on applied at the start of a block to the first sample above silence,
// and the time the synth took to apply the message and render that first block.
struct FirstSample {
    int frames = -1;
    double firstBlockUs = 0;
};

FirstSample KeyToFirstSample(fluid_synth_t* synth, int blockFrames) {
    std::vector<float> left(static_cast<std::size_t>(blockFrames)), right(static_cast<std::size_t>(blockFrames));
    SilenceAll(synth);
    for (int i = 0; i < 20; ++i) RenderBlock(synth, blockFrames, left, right);  // let the reset settle
    FirstSample first;
    const auto start = Clock::now();
    synth::ApplyShortMessage(synth, PackShort(0x90, 60, 100));
    RenderBlock(synth, blockFrames, left, right);
    first.firstBlockUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    for (int block = 0; block < 100; ++block) {
        if (block > 0) RenderBlock(synth, blockFrames, left, right);
        for (int i = 0; i < blockFrames; ++i) {
            if (std::fabs(left[static_cast<std::size_t>(i)]) > 1e-6f || std::fabs(right[static_cast<std::size_t>(i)]) > 1e-6f) {
                first.frames = block * blockFrames + i;
                return first;
            }
        }
    }
    return first;
}

}  // namespace

int main(int argc, char** argv) {
    int blocks = 20000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--blocks") blocks = std::max(100, std::atoi(argv[i + 1]));

    const std::string font = FindSoundFont();
    std::string problem;
    synth::SettingsPtr settings = synth::NewSettings(kRate);
    synth::SynthPtr synth = synth::NewSynth(settings.get(), font, &problem);
    if (!synth) {
        std::fprintf(stderr, "synth_bench: %s\n", problem.c_str());
        return 1;
    }
    std::printf("sound font: %s, %.0f Hz\n", font.c_str(), kRate);
    std::printf("%-10s %-14s %12s %12s %14s\n", "frames", "sounding", "median us", "p99.9 us", "block lasts us");
    for (int frames : {64, 128}) {
        for (int notes : {0, 4, 16}) {
            const Figures f = BlockCost(synth.get(), frames, notes, blocks);
            std::printf("%-10d %-14d %12.2f %12.2f %14.1f\n", frames, notes, f.medianUs, f.p999Us,
                        1e6 * frames / kRate);
        }
    }
    for (int frames : {64, 128}) {
        const FirstSample first = KeyToFirstSample(synth.get(), frames);
        std::printf("key to first sample, %d-frame blocks: %d frames (%.3f ms of sound), first block rendered in %.1f us\n",
                    frames, first.frames, first.frames < 0 ? -1.0 : 1000.0 * first.frames / kRate, first.firstBlockUs);
    }
    return 0;
}
