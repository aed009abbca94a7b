/*
 * Reads a file as lines into p.FileLines, retrying while the file cannot yet be opened, on a clock
 * that can be replaced. The steady clock is the default, and ScopedWaitClock installs another
 * clock for its lifetime, restoring the previous one when it ends, so nested scopes unwind in
 * order. Every wait and every time measurement goes through CurrentWaitClock.
 */
#include "import/midixml/FileLines.h"

#include <fstream>
#include <thread>

namespace tap {
namespace {

class SteadyWaitClock final : public WaitClock {
public:
    Duration Now() override { return std::chrono::steady_clock::now().time_since_epoch(); }
    void Pause(Duration length) override { std::this_thread::sleep_for(length); }
};

SteadyWaitClock steadyClock;
WaitClock* currentClock = &steadyClock;

constexpr auto kRetryInterval = std::chrono::seconds(3);
constexpr auto kPatience = std::chrono::seconds(6);
constexpr int kMessagesBeforeGivingUp = 2;

}  // namespace

WaitClock& CurrentWaitClock() { return *currentClock; }

ScopedWaitClock::ScopedWaitClock(WaitClock& clock) : previous_(currentClock) { currentClock = &clock; }
ScopedWaitClock::~ScopedWaitClock() { currentClock = previous_; }

// A try is made every 3 s. Once more than 6 s have passed, each pass shows the not-created
// message, and the second message ends with false. With exact 3 s pauses, tries happen at 0, 3, 6
// and 9 s, the first message at 9 s, and the give-up at 12 s without a further try.
bool ReadFileLines(Program& p, const std::string& path) {
    // Timed on a monotonic clock: a wait that spans midnight or a clock change still ends.
    WaitClock& clock = CurrentWaitClock();
    const auto start = clock.Now();
    int messagesShown = 0;
    // Cleared first, so no lines from an earlier read remain, even when this one fails. An empty
    // file gives true with no lines.
    p.FileLines.clear();
    for (;;) {
        if (clock.Now() - start > kPatience) {
            p.ui.MsgBox(kFileNotCreatedMessage);
            if (++messagesShown >= kMessagesBeforeGivingUp) return false;
        }
        std::ifstream file(path, std::ios::binary);
        if (file) {
            std::string line;
            while (std::getline(file, line)) {
                // Binary mode leaves "\r\n" untranslated; dropping the '\r' makes CRLF and LF
                // files give the same lines.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                p.FileLines.push_back(std::move(line));
                line.clear();
            }
            return true;
        }
        clock.Pause(kRetryInterval);
    }
}

}  // namespace tap
