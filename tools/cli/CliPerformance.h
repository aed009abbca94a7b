#pragma once
// Saving a replayed tapping as a performance file: the recorder keeps the messages with the
// times of the taps that caused them instead of the moments of the replay, and the File menu's
// own command writes the file, so the tool and the window write the same file.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

#include "CliUi.h"
#include "program/Program.h"
#include "commands/SavePerformanceCommand.h"

namespace tap::cli {

// A tap file's times run from 0 to a day: a tapping longer than that is not a performance, and
// within it every sum and product below stays far from the limits of 64 bits.
inline constexpr std::int64_t kMaxTapMs = 24ll * 60 * 60 * 1000;

class TapClock {
public:
    // Window thread, before playing starts.
    void Attach(Program& p) {
        p.midi.Recorder.SetClock(&TapClock::Read, this);
        p.live.PlayerPresses.clock = &TapClock::Read;
        p.live.PlayerPresses.clockContext = this;
    }
    // Before the tap at ms (0..kMaxTapMs; held there) is delivered.
    void Set(std::int64_t ms) { ns_.store(std::clamp<std::int64_t>(ms, 0, kMaxTapMs) * 1000000); }

private:
    static std::int64_t Read(void* context) noexcept { return static_cast<TapClock*>(context)->ns_.load(); }
    std::atomic<std::int64_t> ns_{0};
};

// True when the file was written; otherwise the reason has gone to stderr.
inline bool SavePerformanceForCli(Program& p, CliUi& ui, const std::string& path) {
    const int messagesBefore = ui.messageCount;
    ui.fileAnswers.push_back(path);
    SavePerformance(p);
    ui.fileAnswers.clear();
    return ui.messageCount == messagesBefore;
}

}  // namespace tap::cli
