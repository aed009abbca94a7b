/*
 * Runs an Accompanist on a thread of its own: Start replaces any running one, and each round of
 * Run reads the loop bars, feeds the queued taps, sends every note now due through a PassageWalk,
 * and sleeps at most a millisecond. The walk's positions go to shown for the window. Stop sets the
 * flag and joins, after which Run has silenced what the walk still sounds.
 */
#include "play/AccompanyPlayer.h"

#include <algorithm>

#include "play/PassageWalk.h"
#include "play/TimerThread.h"

namespace tap {
namespace {

// How long a sleep may last while the player may press at any moment.
constexpr std::int64_t kPollNs = 1000000;

}  // namespace

void AccompanyPlayer::Start(Accompanist accompanist, PlayerTaps& taps, const std::atomic<std::uint32_t>& loopBars,
                            AccompaniedSlots& shown, MidiDevices& midi) {
    // Stopping first keeps the old thread from using accompanist_ while emplace below replaces it.
    Stop();
    accompanist_.emplace(std::move(accompanist));
    stop_.store(false);
    thread_ = std::thread([this, &taps, &loopBars, &shown, &midi] { Run(taps, loopBars, shown, midi); });
}

void AccompanyPlayer::Stop() {
    if (!thread_.joinable()) return;
    stop_.store(true, std::memory_order_release);
    thread_.join();
}

std::optional<double> AccompanyPlayer::HeardRealPerPiece() const {
    if (!accompanist_ || !accompanist_->Tempo().Ready()) return std::nullopt;
    return accompanist_->Tempo().RealPerPiece();
}

void AccompanyPlayer::Run(PlayerTaps& taps, const std::atomic<std::uint32_t>& loopBars, AccompaniedSlots& shown,
                          MidiDevices& midi) noexcept {  // thread: timer
    RaiseTimerPriority();
    // A reference is enough: Start replaces the optional only after Stop has joined this thread.
    Accompanist& accompanist = *accompanist_;
    PassageWalk walk;
    auto send = [&midi](std::uint32_t message) { midi.SendShort(message); };
    while (!stop_.load(std::memory_order_acquire)) {
        accompanist.Loop(UnpackLoopBars(loopBars.load(std::memory_order_relaxed)));
        PlayerTap tap;
        while (taps.Pop(tap))
            if (accompanist.Tap(tap)) walk.SilenceAll(send);
        const std::int64_t now = taps.clock(taps.clockContext);
        while (const TimedNote* note = accompanist.Due(now)) {
            walk.Play(*note, send);
            const auto hand = static_cast<std::size_t>(note->hand & 1);
            shown.on.store(walk.Shown().on[hand], std::memory_order_relaxed);
            shown.off.store(walk.Shown().off[hand], std::memory_order_relaxed);
        }
        // NextDueNs is kNever while a tap is awaited, so the sleep then falls back to the poll
        // interval.
        SleepUntil(std::min(accompanist.NextDueNs(), now + kPollNs));
    }
    walk.SilenceAll(send);
}

}  // namespace tap
