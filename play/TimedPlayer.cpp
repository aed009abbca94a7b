/*
 * Sends a built passage either offline, stamping each message with its note's ns, or on a timer
 * thread that sleeps to each note's due time on the monotonic clock. Both paths feed every entry
 * to a PassageWalk and end with SilenceAll. Start resets the shared state before the thread runs,
 * and Stop joins it before lateness_ and sentCount_ are read.
 */
#include "play/TimedPlayer.h"

#include "play/PassageWalk.h"
#include "play/TimerThread.h"

namespace tap {
namespace {

// Time to get the thread going before the first note.
constexpr std::int64_t kLeadNs = 2000000;

}  // namespace

std::vector<SentNote> PlayPassageOffline(const std::vector<TimedNote>& passage) {
    std::vector<SentNote> sent;
    PassageWalk walk;
    std::int64_t now = 0;
    for (const TimedNote& note : passage) {
        // The virtual clock jumps to each note's time. The closing silence is stamped with the
        // last one, or 0 for an empty passage.
        now = note.ns;
        walk.Play(note, [&](std::uint32_t message) { sent.push_back({now, message}); });
    }
    walk.SilenceAll([&](std::uint32_t message) { sent.push_back({now, message}); });
    return sent;
}

void StopOnKey(void* context, std::uint32_t message) noexcept {  // thread: midi
    // Only a note-on with nonzero velocity counts, on any channel; a note-on at velocity 0 is a
    // release in MIDI.
    if ((message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) != 0) static_cast<TimedPlayer*>(context)->RequestStop();
}

void TimedPlayer::Start(std::vector<TimedNote> passage, MidiDevices& midi, PositionSnapshot* shown) {
    // Joins any earlier thread before its members are reused.
    Stop();
    passage_ = std::move(passage);
    // Sized in advance so the timer thread only writes, never allocates.
    lateness_.assign(passage_.size(), 0);
    sentCount_ = 0;
    stop_.store(false);
    done_.store(false);
    // midi is captured by reference, so it must outlive the thread.
    thread_ = std::thread([this, &midi, shown] { Run(midi, shown); });
}

void TimedPlayer::Stop() {
    if (!thread_.joinable()) return;
    RequestStop();
    thread_.join();
    // After the join, sentCount_ is the number of notes actually sent; the remaining zeros are
    // dropped.
    lateness_.resize(sentCount_);
}

void TimedPlayer::Run(MidiDevices& midi, PositionSnapshot* shown) noexcept {  // thread: timer
    RaiseTimerPriority();
    PassageWalk walk;
    auto send = [&midi](std::uint32_t message) { midi.SendShort(message); };
    // The lead gives the thread time to start before the first note is due.
    const std::int64_t start = MonotonicNs() + kLeadNs;
    std::size_t i = 0;
    for (; i < passage_.size(); ++i) {
        const std::int64_t due = start + passage_[i].ns;
        // Long waits are cut into slices so that a request to stop is seen soon.
        for (std::int64_t now = MonotonicNs(); now < due && !stop_.load(std::memory_order_acquire);
             now = MonotonicNs())
            SleepUntil(due - now > kLongestSleepNs ? now + kLongestSleepNs : due);
        if (stop_.load(std::memory_order_acquire)) break;
        lateness_[i] = MonotonicNs() - due;
        walk.Play(passage_[i], send);
        if (shown != nullptr) shown->Publish(walk.Shown());
    }
    // On a stop, i counts only the notes sent before it.
    sentCount_ = i;
    walk.SilenceAll(send);
    if (shown != nullptr) shown->Publish(walk.Shown());
    // Set only after the silencing, so Playing turns false once every note is off.
    done_.store(true, std::memory_order_release);
}

}  // namespace tap
