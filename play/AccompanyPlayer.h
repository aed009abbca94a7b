#pragma once
// The accompaniment on a timer thread of its own: it takes the player's presses from the
// engine's ring, lets the Accompanist say what falls due, sends it, and sleeps to the next due
// note or a millisecond, whichever comes first, so a new press (or a new loop) is seen soon.
// The loop bars are read each round as the engine reads them. Every note it
// started is silenced when it stops.
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

#include "play/Accompanist.h"
#include "play/PlayerTaps.h"
#include "play/devices/MidiDevices.h"

namespace tap {

class AccompanyPlayer {
public:
    AccompanyPlayer() = default;
    ~AccompanyPlayer() { Stop(); }
    AccompanyPlayer(const AccompanyPlayer&) = delete;
    AccompanyPlayer& operator=(const AccompanyPlayer&) = delete;

    // Window thread, nothing accompanying: starts the thread. taps, loopBars (LiveState's),
    // shown and midi (its output open) must outlive Stop; shown follows the slots the
    // accompaniment has reached.
    void Start(Accompanist accompanist, PlayerTaps& taps, const std::atomic<std::uint32_t>& loopBars,
               AccompaniedSlots& shown, MidiDevices& midi);
    // Window thread: ends the thread and waits for it.
    void Stop();
    bool Running() const { return thread_.joinable(); }
    // Window thread, after Stop: the tempo the last accompaniment heard from the player's taps
    // (real ms per ms of the piece); none when it heard none.
    std::optional<double> HeardRealPerPiece() const;

private:
    void Run(PlayerTaps& taps, const std::atomic<std::uint32_t>& loopBars, AccompaniedSlots& shown,
             MidiDevices& midi) noexcept;  // thread: timer

    std::optional<Accompanist> accompanist_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tap
