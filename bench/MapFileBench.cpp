// Saving and loading the largest map the tables allow: 2000 bars, every bar with balance items
// and every other bar joined. A save flushes to the disk, so its figure depends on the medium.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "voices/map/MapFile.h"

namespace {

class SilentUi : public tap::Ui {
public:
    std::string InputBox(std::string_view) override { return {}; }
    void MsgBox(std::string_view) override {}
    std::string OpenFileDialog(std::string_view, std::string_view) override { return {}; }
    std::string SaveFileDialog(std::string_view, std::string_view) override { return {}; }
    void Quit() override {}
};

void FillLargestMap(tap::Program& p, const std::string& path) {
    p.settings.PieceIsMidi = true;
    p.score.LastBar = tap::kMaxBar;
    for (int bar = 0; bar <= tap::kMaxBar; ++bar) {
        p.settings.BalanceMap[static_cast<std::size_t>(bar)] = ",1-15,2-15,3-20,4-12.5";
        p.live.JoinedBars[static_cast<std::size_t>(bar)] = bar % 2;
    }
    p.files.FitxerMap = path;
}

std::string BenchPath() {
    return (std::filesystem::temp_directory_path() / ("tapaccordo-bench-" + std::to_string(::getpid()) + ".map")).string();
}

void SaveLargestMap(benchmark::State& state) {
    SilentUi ui;
    tap::Program p(ui);
    const std::string path = BenchPath();
    FillLargestMap(p, path);
    for (auto _ : state) benchmark::DoNotOptimize(tap::WriteMapFile(p));
    std::filesystem::remove(path);
}
BENCHMARK(SaveLargestMap)->Unit(benchmark::kMillisecond);

void LoadLargestMap(benchmark::State& state) {
    SilentUi ui;
    tap::Program writer(ui);
    const std::string path = BenchPath();
    FillLargestMap(writer, path);
    tap::WriteMapFile(writer);
    tap::Program reader(ui);
    for (auto _ : state) benchmark::DoNotOptimize(tap::ReadMapFile(reader, path));
    std::filesystem::remove(path);
}
BENCHMARK(LoadLargestMap)->Unit(benchmark::kMillisecond);

void BuildLargestMapText(benchmark::State& state) {
    SilentUi ui;
    tap::Program p(ui);
    FillLargestMap(p, {});
    for (auto _ : state) benchmark::DoNotOptimize(tap::MapFileText(p));
}
BENCHMARK(BuildLargestMapText)->Unit(benchmark::kMicrosecond);

}  // namespace
