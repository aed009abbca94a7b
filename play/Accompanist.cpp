#include "play/Accompanist.h"

#include <algorithm>
#include <cmath>

#include "play/PassageWalk.h"

namespace tap {

double Accompanist::PlayerMs(std::int64_t slot) const noexcept {
    if (playerOnMs_.empty()) return 0;
    if (slot < 0) return playerOnMs_.front();
    if (static_cast<std::size_t>(slot) >= playerOnMs_.size()) return std::numeric_limits<double>::infinity();
    return playerOnMs_[static_cast<std::size_t>(slot)];
}

void Accompanist::FollowJumps(std::vector<TimedNote> piece, std::vector<double> barStartMs) {
    piece_ = std::move(piece);
    barStartMs_ = std::move(barStartMs);
}

void Accompanist::Loop(const LoopRange& loop) noexcept {
    const auto after = static_cast<std::size_t>(loop.last) + 1;
    loopEndMs_ = loop.On() && after < barStartMs_.size() ? barStartMs_[after] : std::numeric_limits<double>::infinity();
}

void Accompanist::JumpTo(int bar, double playerMs) noexcept {
    if (!jumped_ && !piece_.empty()) {
        passage_.swap(piece_);
        jumped_ = true;
    }
    const auto b = static_cast<std::size_t>(bar);
    const double fromMs = b < barStartMs_.size() ? std::min(barStartMs_[b], playerMs) : playerMs;
    const auto first = std::find_if(passage_.begin(), passage_.end(),
                                    [fromMs](const TimedNote& note) { return note.pieceMs >= fromMs; });
    next_ = static_cast<std::size_t>(first - passage_.begin());
}

void Accompanist::CountIn(std::int64_t startNs, std::int64_t lastSlot) noexcept {
    countedIn_ = true;
    countInStartNs_ = startNs;
    gateMs_ = PlayerMs(lastSlot + 1);
}

bool Accompanist::Tap(const PlayerTap& tap) noexcept {
    // A press that sounded nothing (a hand without a chord in the loop) leaves the player where
    // they were: it tells nothing of their tempo.
    if (tap.jumpedTo < 0 && tap.slot == lastSlot_) return false;
    lastSlot_ = tap.slot;
    const double ms = PlayerMs(tap.slot);
    const bool firstTap = !tempo_.Ready();
    const bool jump = tap.jumpedTo >= 0 && ms != std::numeric_limits<double>::infinity();
    if (jump) {
        // The player starts the bar again: so does this hand, its notes from the bar's start
        // on, those before the player's chord caught up with as any left behind.
        JumpTo(tap.jumpedTo, ms);
        tempo_.Rejoin(ms, tap.ns);
    } else if (ms != std::numeric_limits<double>::infinity()) {
        tempo_.Tap(ms, tap.ns);
    }
    gateMs_ = PlayerMs(static_cast<std::int64_t>(tap.slot) + 1);
    catchUp_ = {};
    if (Finished() || ms == std::numeric_limits<double>::infinity()) return jump;
    // A player who comes in before the count-in is over ends it: the clicks before their chord
    // that have not sounded never will, rather than hurry after it.
    if (countedIn_ && firstTap)
        while (!Finished() && IsClick(passage_[next_].message) && passage_[next_].pieceMs < ms) ++next_;
    if (Finished()) return jump;
    // Notes left behind the tap would all fall due at once: from the first of them to one beat
    // past the tap, the piece is played in the time one beat takes, from the tap on.
    const double behindMs = passage_[next_].pieceMs;
    if (behindMs >= ms || tempo_.NsAt(behindMs) >= tap.ns) return jump;
    const double toMs = ms + beatMs_;
    catchUp_ = {behindMs, toMs, tap.ns, std::max(0.0, static_cast<double>(tempo_.NsAt(toMs) - tap.ns))};
    return jump;
}

std::int64_t Accompanist::NsOf(double pieceMs) const noexcept {
    if (pieceMs < catchUp_.fromMs || pieceMs >= catchUp_.toMs) return tempo_.NsAt(pieceMs);
    return catchUp_.startNs +
           std::llround((pieceMs - catchUp_.fromMs) * catchUp_.spanNs / (catchUp_.toMs - catchUp_.fromMs));
}

std::int64_t Accompanist::NextDueNs() const noexcept {
    if ((!tempo_.Ready() && !countedIn_) || Finished()) return kNever;
    const TimedNote& note = passage_[next_];
    // A release may come up to the player's next chord or the loop's end; a press there waits.
    const double limitMs = std::min(gateMs_, loopEndMs_);
    if (note.press ? note.pieceMs >= limitMs : note.pieceMs > limitMs) return kNever;
    return tempo_.Ready() ? NsOf(note.pieceMs) : countInStartNs_ + note.ns;
}

const TimedNote* Accompanist::Due(std::int64_t nowNs) noexcept {
    if (NextDueNs() > nowNs) return nullptr;
    return &passage_[next_++];
}

std::vector<SentNote> AccompanyOffline(Accompanist& accompanist, const std::vector<PlayerTap>& taps) {
    std::vector<SentNote> sent;
    PassageWalk walk;
    std::int64_t now = 0;
    auto playUntil = [&](std::int64_t until) {
        for (std::int64_t due = accompanist.NextDueNs(); due <= until; due = accompanist.NextDueNs()) {
            now = std::max(now, due);
            walk.Play(*accompanist.Due(due), [&](std::uint32_t message) { sent.push_back({now, message}); });
        }
    };
    for (const PlayerTap& tap : taps) {
        playUntil(tap.ns - 1);  // what falls due before the tap, at the tempo known then
        now = std::max(now, tap.ns);
        if (accompanist.Tap(tap)) walk.SilenceAll([&](std::uint32_t message) { sent.push_back({now, message}); });
        playUntil(tap.ns);  // what the tap lets through at once
    }
    // After the last tap the accompaniment goes on up to the player's next chord.
    playUntil(kNever - 1);
    walk.SilenceAll([&](std::uint32_t message) { sent.push_back({now, message}); });
    return sent;
}

}  // namespace tap
