#include "play/AccompanyPlayer.h"

#include <algorithm>

#include "play/PassageWalk.h"
#include "play/TimerThread.h"

namespace tap {
namespace {

// How long a sleep may last while the player may press at any moment.
constexpr std::int64_t kPollNs = 1000000;

}  // namespace

void AccompanyPlayer::Start(Accompanist accompanist, PlayerTaps& taps, MidiDevices& midi) {
    Stop();
    accompanist_.emplace(std::move(accompanist));
    stop_.store(false);
    thread_ = std::thread([this, &taps, &midi] { Run(taps, midi); });
}

void AccompanyPlayer::Stop() {
    if (!thread_.joinable()) return;
    stop_.store(true, std::memory_order_release);
    thread_.join();
}

void AccompanyPlayer::Run(PlayerTaps& taps, MidiDevices& midi) noexcept {  // thread: timer
    RaiseTimerPriority();
    Accompanist& accompanist = *accompanist_;
    PassageWalk walk;
    auto send = [&midi](std::uint32_t message) { midi.SendShort(message); };
    while (!stop_.load(std::memory_order_acquire)) {
        PlayerTap tap;
        while (taps.Pop(tap)) accompanist.Tap(tap);
        const std::int64_t now = taps.clock(taps.clockContext);
        while (const TimedNote* note = accompanist.Due(now)) walk.Play(*note, send);
        SleepUntil(std::min(accompanist.NextDueNs(), now + kPollNs));
    }
    walk.SilenceAll(send);
}

}  // namespace tap
