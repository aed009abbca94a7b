// Listening and the accompaniment's tempo, measured:
//  - how late the timer thread sends each note against the monotonic clock while it plays the
//    densest piece of the corpus (the most notes a second at its own tempo), for its first
//    seconds: median, 99.9th percentile and the worst, in ms;
//  - what one tap costs the tempo estimate, in ns.
//   practice_bench [--seconds S] [--taps N]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CorpusCopy.h"
#include "commands/PracticeCommands.h"
#include "files/PieceKinds.h"
#include "play/TempoEstimate.h"
#include "play/TimedPlayer.h"
#include "program/Program.h"

namespace tap {
namespace {

namespace fs = std::filesystem;


// An output that takes every message and does nothing with it, so the figures are the timer's.
class SilentOutput : public MidiOutputPort {
public:
    void SendShort(std::uint32_t) noexcept override {}
};
// Offers one output, named "silent", and no inputs; OpenOutput ignores its index and hands out a
// new SilentOutput each time.
class SilentBackend : public MidiBackend {
public:
    std::vector<std::string> InputNames() override { return {}; }
    std::vector<std::string> OutputNames() override { return {"silent"}; }
    InputOpening OpenInput(int, MidiInputHandler, void*) override { return nullptr; }
    OutputOpening OpenOutput(int) override { return std::make_unique<SilentOutput>(); }
};

// The corpus piece with the most pressed notes a second, with its listening passage; an empty
// passage means no piece qualified.
struct Densest {
    std::string name;
    double notesPerSecond = 0;
    std::vector<TimedNote> passage;
};

// Copies each corpus file of a known piece kind into a temporary work directory, opens it there,
// skips pieces that fail to open or whose times do not cover the score, and keeps the highest
// rate.
Densest FindDensest() {
    Densest densest;
    const fs::path corpus = TAPACCORDO_CORPUS_DIR;
    if (!fs::is_directory(corpus)) return densest;
    const fs::path work = fs::temp_directory_path() / "tapaccordo-practice-bench";
    fs::create_directories(work);
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (PieceKindOfPath(entry.path().string()) == PieceKind::None) continue;
        CorpusCopy piece(entry.path(), work);
        Program& p = piece.program;
        if (!piece.opened || !p.times.Covers(p.score)) continue;
        std::vector<TimedNote> passage = ListeningPassage(p, 1, 100);
        std::size_t notes = 0;
        // Only presses with a nonzero message count; releases add nothing to the density.
        for (const TimedNote& note : passage) notes += note.press && note.message != 0;
        // The last note's time is taken as the passage's length, so it must be positive before
        // dividing: 300 notes ending at 2e10 ns give 15 notes a second.
        if (passage.empty() || passage.back().ns <= 0) continue;
        const double perSecond = static_cast<double>(notes) / (static_cast<double>(passage.back().ns) / 1e9);
        // A strict comparison keeps the first piece found when two rates tie.
        if (perSecond > densest.notesPerSecond) densest = {entry.path().filename().string(), perSecond, std::move(passage)};
    }
    return densest;
}

// Sorts a copy, so the caller's figures keep their order; needs at least one value. The index is
// ceil(fraction x n) - 1: with n = 1000, 0.5 gives 499, 0.999 gives 998 and 1.0 gives 999, the
// worst.
double Percentile(std::vector<std::int64_t> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return static_cast<double>(values[std::min(at, values.size() - 1)]) / 1e6;
}

void TimerLateness(double seconds) {
    Densest densest = FindDensest();
    if (densest.passage.empty()) {
        std::printf("timer lateness: no corpus at %s, skipped\n", TAPACCORDO_CORPUS_DIR);
        return;
    }
    const auto limit = static_cast<std::int64_t>(seconds * 1e9);
    // Drops notes after the limit, so only the first S seconds play: 10 s gives a limit of 1e10
    // ns.
    std::erase_if(densest.passage, [limit](const TimedNote& note) { return note.ns > limit; });
    MidiDevices midi;
    midi.AddBackend(std::make_unique<SilentBackend>());
    // The outputs are listed before index 0 is opened; with only the silent backend added, index 0
    // is "silent".
    midi.OutputNames();
    midi.OutOpen(0);
    TimedPlayer player;
    player.Start(densest.passage, midi, nullptr);
    while (player.Playing()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    player.Stop();
    const std::vector<std::int64_t>& late = player.LatenessNs();
    std::printf("timer lateness, %s (%.1f notes a second), first %.0f s, %zu messages:\n", densest.name.c_str(),
                densest.notesPerSecond, seconds, late.size());
    std::printf("  median %.3f ms   99.9th percentile %.3f ms   worst %.3f ms\n", Percentile(late, 0.5),
                Percentile(late, 0.999), Percentile(late, 1.0));
}

void TempoCost(int taps) {
    // A player near the piece's tempo with 5 % jitter, a doubled tap now and then.
    std::mt19937 random(7);
    std::normal_distribution<double> jitter(1.0, 0.05);
    std::vector<std::pair<double, std::int64_t>> sequence;
    double real = 0;
    for (int i = 0; i < taps; ++i) {
        // Each real interval is 250 ms scaled by a normal draw around 1, while the piece's time
        // advances exactly 250 ms a tap.
        real += 250 * jitter(random);
        // Every 97th tap, from tap 0, comes 200 ms early as a doubled tap: at i = 97, real is
        // about 24500 ms, sent near 24300 ms, in ns.
        sequence.emplace_back(250.0 * i, std::llround((i % 97 == 0 ? real - 200 : real) * 1e6));
    }
    TempoEstimate tempo;
    // The sequence is built before the clock starts, so only Tap is timed.
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [pieceMs, ns] : sequence) tempo.Tap(pieceMs, ns);
    const double ns = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count()) /
                      taps;
    std::printf("tempo estimate: %.1f ns a tap over %d taps (tempo found %.3f)\n", ns, taps, tempo.RealPerPiece());
}

}  // namespace
}  // namespace tap

int main(int argc, char** argv) {
    double seconds = 10;
    int taps = 1000000;
    // Options are read in pairs, so an unknown flag skips its value too, and a last flag without a
    // value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--taps") == 0) taps = std::atoi(argv[i + 1]);
    }
    // The negated test also rejects NaN; text atof or atoi cannot read gives 0, which fails here
    // with exit code 2.
    if (!(seconds > 0) || taps <= 0) {
        std::fprintf(stderr, "usage: practice_bench [--seconds S] [--taps N]\n");
        return 2;
    }
    tap::TimerLateness(seconds);
    tap::TempoCost(taps);
    return 0;
}
