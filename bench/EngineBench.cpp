// The cost of one key press and one key release in the play engine, with an output that
// discards what it is sent: median and 99.9th percentile in nanoseconds, and the heap
// allocations per call, which must be 0 on the MIDI thread.
//   engine_bench [--iterations N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "program/Program.h"
#include "commands/Readouts.h"
#include "commands/WindowCommands.h"
#include "play/PlayEngine.h"

// Every heap allocation of the process passes here, so the engine's can be counted.
namespace {
std::atomic<std::uint64_t> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t alignment = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
// The replacements pair malloc with free; GCC cannot see that once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace tap {
namespace {

class SilentUi : public Ui {
public:
    std::string InputBox(std::string_view) override { return {}; }
    void MsgBox(std::string_view) override {}
    std::string OpenFileDialog(std::string_view, std::string_view) override { return {}; }
    std::string SaveFileDialog(std::string_view, std::string_view) override { return {}; }
    void Quit() override {}
};

class NullOutput : public MidiOutputPort {
public:
    void SendShort(std::uint32_t message) noexcept override { sink_ = sink_ + message; }

private:
    volatile std::uint32_t sink_ = 0;
};

class NullBackend : public MidiBackend {
public:
    std::vector<std::string> InputNames() override { return {}; }
    std::vector<std::string> OutputNames() override { return {"null"}; }
    InputOpening OpenInput(int, MidiInputHandler, void*) override { return nullptr; }
    OutputOpening OpenOutput(int) override { return std::make_unique<NullOutput>(); }
};

constexpr int kSlots = 64;  // the position cycles through them

struct Case {
    const char* name;
    int notes;
    bool release;
    bool barEntry;   // every press enters a bar and applies its four voice levels
    bool showNotes;  // the note listing is queued too
    bool recording;  // the performance recorder keeps every message, as while playing
};

// Slot text of n notes, C4 upwards, voices 1..n.
std::string SlotText(int notes, bool withVoices) {
    std::string pitches;
    std::string voices;
    for (int i = 0; i < notes; ++i) {
        static const char* const kCodes[] = {"Cn4", "En4", "Gn4", "Bb4", "Dn5", "F#5", "An5", "Cn6", "Eb6", "Gn6"};
        pitches += kCodes[i % 10];
        voices += "-" + std::to_string(11 + i);
    }
    return withVoices ? pitches + voices : pitches;
}

void Run(const Case& c, int iterations) {
    SilentUi ui;
    auto p = std::make_unique<Program>(ui);
    p->midi.AddBackend(std::make_unique<NullBackend>());
    p->midi.OutputNames();
    p->midi.OutOpen(0);
    ScoreModel& score = p->score;
    score.SlotCount = {kSlots, kSlots};
    score.LastBar = kSlots;
    for (int slot = 1; slot <= kSlots; ++slot) {
        score.SetSlotNotesOn(0, slot, SlotText(c.notes, true));
        score.SetSlotNotesOff(0, slot, SlotText(c.notes, false));
        if (c.barEntry) {
            score.SetBarFirstSlot(0, 0, slot, slot);
            p->settings.BalanceMap[static_cast<std::size_t>(slot)] = ",1-10,2-20,3-30,4-40";
        }
    }
    PublishBalanceMap(*p);
    p->live.ShowNotes = c.showNotes;
    if (c.recording) p->midi.Recorder.BeginSession();

    const std::uint32_t press = PackShort(0x90, 80, 100);
    const std::uint32_t release = PackShort(0x80, 80, 0);
    std::vector<std::int64_t> ns;
    ns.reserve(static_cast<std::size_t>(iterations));
    std::uint64_t allocations = 0;
    OpenEngine(p->live);
    for (int i = 0; i < iterations; ++i) {
        const int slot = i % kSlots;  // the press advances to slot + 1
        p->live.OnPosition[0] = slot;
        p->live.OffPosition[0] = slot;
        p->live.NextBar = c.barEntry ? slot + 1 : kSlots + 100;
        if (c.recording && i % 50000 == 0) p->midi.Recorder.BeginSession();  // stay within its capacity
        if (c.release) InputCallback(p->engine, press);
        DrainReadouts(*p);

        const std::uint64_t allocationsBefore = gAllocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        InputCallback(p->engine, c.release ? release : press);
        const auto end = std::chrono::steady_clock::now();
        allocations += gAllocations.load(std::memory_order_relaxed) - allocationsBefore;
        ns.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
    }
    CloseEngine(p->live);
    DrainReadouts(*p);

    std::sort(ns.begin(), ns.end());
    const auto at = [&](double q) { return ns[static_cast<std::size_t>(q * static_cast<double>(ns.size() - 1))]; };
    std::printf("%-34s %9lld %11lld %14.3f\n", c.name, static_cast<long long>(at(0.5)),
                static_cast<long long>(at(0.999)), static_cast<double>(allocations) / iterations);
}

}  // namespace
}  // namespace tap

int main(int argc, char** argv) {
    int iterations = 200000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--iterations") iterations = std::max(1, std::atoi(argv[i + 1]));

    // The counter must see allocations, or a 0 below would prove nothing.
    static void* volatile probe = nullptr;
    const std::uint64_t before = gAllocations.load();
    probe = new std::string(64, 'x');
    if (gAllocations.load() == before) {
        std::fprintf(stderr, "engine_bench: the allocation counter sees nothing\n");
        return 1;
    }
    delete static_cast<std::string*>(probe);

    using tap::Case;
    const Case cases[] = {
        {"press, 1 note", 1, false, false, false, false},
        {"press, 4 notes", 4, false, false, false, false},
        {"press, 10 notes", 10, false, false, false, false},
        {"press, 4 notes, bar entry", 4, false, true, false, false},
        {"press, 4 notes, note listing", 4, false, false, true, false},
        {"press, 4 notes, recording", 4, false, false, false, true},
        {"release, 1 note", 1, true, false, false, false},
        {"release, 4 notes", 4, true, false, false, false},
        {"release, 10 notes", 10, true, false, false, false},
    };
    // A timing pair costs some tens of nanoseconds of its own; it is included in the figures.
    std::printf("%-34s %9s %11s %14s\n", "call", "median ns", "p99.9 ns", "allocs/call");
    for (const Case& c : cases) tap::Run(c, iterations);
    return 0;
}
