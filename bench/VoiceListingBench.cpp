// "Show Voices" walks every right-hand slot once per voice, so its cost grows with voices x
// slots. Measured on pieces of 4-note chords in 4/4 bars of 8 slots.
#include <benchmark/benchmark.h>

#include <string>

#include "score/PitchCodes.h"
#include "score/ScoreModel.h"
#include "voices/VoiceListing.h"

namespace {

tap::ScoreModel ChordPiece(int voices, int slots) {
    tap::ScoreModel score;
    score.VoiceCount = voices;
    score.SlotCount[tap::kRightHand] = slots;
    for (int slot = 1; slot <= slots; ++slot) {
        std::string pitches, codes;
        for (int k = 0; k < 4; ++k) {
            const int voice = 1 + (slot + k) % voices;
            pitches += tap::NoteToPitchCode(48 + (slot * 7 + k * 5) % 40);
            codes += std::to_string(-10 - voice);
        }
        score.SetSlotNotesOn(tap::kRightHand, slot, pitches + codes);
    }
    const int bars = (slots + 7) / 8;
    for (int bar = 1; bar <= bars && bar <= tap::kMaxBar; ++bar)
        score.SetBarFirstSlot(tap::kRightHand, tap::kKindOn, bar, 1 + (bar - 1) * 8);
    score.LastBar = bars;
    return score;
}

void VoiceListing(benchmark::State& state) {
    const tap::ScoreModel score = ChordPiece(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = tap::VoiceListingText(score);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["listing_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
// A song, a long piano piece, and the largest piece the bar table allows with every voice.
BENCHMARK(VoiceListing)->Args({4, 2000})->Args({16, 16000})->Args({89, 16000})->Unit(benchmark::kMillisecond);

}  // namespace
