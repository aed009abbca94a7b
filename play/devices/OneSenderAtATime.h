#pragma once
// Lets one sender at a time into a section that must not run twice at once, by spinning: the
// RtMidi output's send, whose library keeps one encoder per port, while the engine (MIDI
// thread), the listening and accompanying timer threads and the window may all send.
//
// Why a spin and not a queue: the section is one short system call (microseconds), the wait is
// bounded by one other sender's section, and a queue would need a thread of its own to drain it
// into the library, adding a wake-up to every message. The worst wait is measured by
// bench/SendGateBench.cpp; docs/architecture.md (threads) keeps the rule and the figures.
#include <atomic>

namespace tap {

class OneSenderAtATime {
public:
    // thread: any. Runs section() once no other sender is inside; no lock, no allocation.
    template <class Section>
    void Pass(Section&& section) noexcept {
        while (busy_.test_and_set(std::memory_order_acquire)) {
        }
        section();
        busy_.clear(std::memory_order_release);
    }

private:
    std::atomic_flag busy_;
};

}  // namespace tap
