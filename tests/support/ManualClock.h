#pragma once
// A wait clock that a test moves by hand: time passes only when the reader pauses, and onPause
// lets the test act at a given moment (a file appears, a message is timed). No test sleeps.
#include <functional>

#include "files/FileLines.h"

namespace tap::test {

class ManualClock : public WaitClock {
public:
    Duration now{};
    std::function<void(Duration)> onPause;
    Duration Now() override { return now; }
    void Pause(Duration length) override {
        now += length;
        if (onPause) onPause(now);
    }
};

}  // namespace tap::test
