// Saving and loading the largest map the tables allow: 2000 bars, every bar with balance items
// and every other bar joined. A save flushes to the disk, so its figure depends on the medium.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "score/ScoreModel.h"
#include "voices/map/MapFile.h"

namespace {

// Fills every bar from 0 to kMaxBar inclusive, so BalanceMap and JoinedBars each get kMaxBar + 1
// entries, one per bar.
tap::VoiceMap LargestMap() {
    tap::VoiceMap map;
    map.LastBar = tap::kMaxBar;
    map.TimeUnitsPerBar = "4";
    map.NoteDivisor = 64;
    for (int bar = 0; bar <= tap::kMaxBar; ++bar) {
        map.BalanceMap.push_back(",1-15,2-15,3-20,4-12.5");
        // bar % 2 gives 0 for even bars and 1 for odd ones, so bars 1, 3, 5 and so on are joined.
        map.JoinedBars.push_back(static_cast<std::uint8_t>(bar % 2));
    }
    return map;
}

std::string BenchPath() {
    // The process id in the name keeps two bench runs at once from writing the same file.
    return (std::filesystem::temp_directory_path() / ("tapaccordo-bench-" + std::to_string(::getpid()) + ".map")).string();
}

void SaveLargestMap(benchmark::State& state) {
    const tap::VoiceMap map = LargestMap();
    const std::string path = BenchPath();
    tap::AtomicWriteError failure;
    // Every iteration writes to the same path, so each save replaces the last one's file.
    for (auto _ : state) benchmark::DoNotOptimize(tap::WriteMapFile(path, map, failure));
    std::filesystem::remove(path);
}
BENCHMARK(SaveLargestMap)->Unit(benchmark::kMillisecond);

void LoadLargestMap(benchmark::State& state) {
    const std::string path = BenchPath();
    tap::AtomicWriteError failure;
    // The file is written once before timing, so the loop measures reading alone; if the write
    // fails, the benchmark is skipped with the reason.
    if (!tap::WriteMapFile(path, LargestMap(), failure)) {
        state.SkipWithError(("cannot write " + path + ": " + failure.reason).c_str());
        return;
    }
    for (auto _ : state) {
        const tap::MapFileRead read = tap::ReadMapFile(path);
        benchmark::DoNotOptimize(read.complete);
    }
    std::filesystem::remove(path);
}
BENCHMARK(LoadLargestMap)->Unit(benchmark::kMillisecond);

void ParseLargestMap(benchmark::State& state) {
    // The text is built before the loop, so only parsing is timed, with no disk access.
    const std::string text = tap::MapFileText(LargestMap());
    for (auto _ : state) {
        const tap::MapFileRead read = tap::ParseMapFile(text);
        benchmark::DoNotOptimize(read.complete);
    }
    // Reporting bytes lets the library show the parse as throughput.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseLargestMap)->Unit(benchmark::kMicrosecond);

void BuildLargestMapText(benchmark::State& state) {
    const tap::VoiceMap map = LargestMap();
    for (auto _ : state) benchmark::DoNotOptimize(tap::MapFileText(map));
}
BENCHMARK(BuildLargestMapText)->Unit(benchmark::kMicrosecond);

}  // namespace
