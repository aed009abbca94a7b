#pragma once
// Plays a passage (see TimedNotes) at its times on a timer thread of its own: it sleeps to each
// note's time on the monotonic clock and sends it, keeps the view's positions up to date, and
// silences every note it started when it ends or is stopped. The same walk runs offline on a
// virtual clock, for the command-line tool and the tests.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "play/PositionSnapshot.h"
#include "play/TimedNotes.h"
#include "play/devices/MidiDevices.h"

namespace tap {

// The passage as the timer thread would send it, without waiting: every message with its time,
// the notes still sounding at the end silenced at the last time.
std::vector<SentNote> PlayPassageOffline(const std::vector<TimedNote>& passage);

class TimedPlayer;
// A MIDI input handler that ends the passage of the TimedPlayer given as context at the first
// key pressed. thread: midi
void StopOnKey(void* context, std::uint32_t message) noexcept;

class TimedPlayer {
public:
    TimedPlayer() = default;
    ~TimedPlayer() { Stop(); }
    TimedPlayer(const TimedPlayer&) = delete;
    TimedPlayer& operator=(const TimedPlayer&) = delete;

    // Window thread, nothing playing: starts the timer thread on passage from now. It sends
    // through midi (whose output must stay open until Stop returns) and, when shown is given,
    // publishes the positions there after every note (it must be its only writer meanwhile).
    void Start(std::vector<TimedNote> passage, MidiDevices& midi, PositionSnapshot* shown);

    // thread: any (a MIDI input handler too). Asks the thread to end soon; returns at once.
    void RequestStop() noexcept { stop_.store(true, std::memory_order_release); }

    // Window thread: ends the passage, waits for the thread; every note it started is off.
    void Stop();

    // Started and neither at its end nor stopped.
    bool Playing() const { return thread_.joinable() && !done_.load(std::memory_order_acquire); }
    bool Started() const { return thread_.joinable(); }
    // Whether the passage was asked to end before its end (a key, "Stop playing").
    bool StopRequested() const { return stop_.load(std::memory_order_acquire); }

    // After Stop: how late each note sent was against its time on the clock, in ns.
    const std::vector<std::int64_t>& LatenessNs() const { return lateness_; }

private:
    void Run(MidiDevices& midi, PositionSnapshot* shown) noexcept;  // thread: timer

    std::vector<TimedNote> passage_;
    std::vector<std::int64_t> lateness_;
    std::size_t sentCount_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace tap
