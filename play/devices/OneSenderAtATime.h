#pragma once
// Lets one sender at a time into a section that must not run twice at once, by spinning, in the
// order they came (a ticket each), so a sender that sends without pause cannot starve another: the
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
        const unsigned ticket = next_.fetch_add(1, std::memory_order_relaxed);
        while (serving_.load(std::memory_order_acquire) != ticket) {
        }
        section();
        serving_.store(ticket + 1, std::memory_order_release);
    }

private:
    std::atomic<unsigned> next_{0};
    std::atomic<unsigned> serving_{0};
};

}  // namespace tap
