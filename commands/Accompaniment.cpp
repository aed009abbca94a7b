#include "commands/Accompaniment.h"

#include <utility>

#include "commands/BarNumber.h"

namespace tap {
namespace {

// The touch of the notes the program plays by itself, before the voice levels.
constexpr int kProgramTouch = 80;

}  // namespace

PassageOptions ProgramPassage(const Program& p, int bar) {
    PassageOptions options;
    options.fromBar = bar;
    options.velocity = kProgramTouch;
    options.levels = p.live.SkipBalance.load() ? nullptr : p.live.balance.Current();
    options.metronome = p.settings.Metronome;
    options.countIn = p.settings.CountIn;
    return options;
}

Accompanist AccompanistFor(const Program& p, int hand) {
    PassageOptions options = ProgramPassage(p, BarInTable(p.live.NextBar));
    options.hands = {hand == kRightHand, hand == kLeftHand};
    const auto player = static_cast<std::size_t>(1 - hand);
    Accompanist accompanist(BuildPassage(p.score, p.times, options), p.times.on[player]);
    if (options.countIn) {
        const PlayerTaps& taps = p.live.PlayerPresses;
        accompanist.CountIn(taps.clock(taps.clockContext), p.live.OnPosition[player]);
    }
    return accompanist;
}

void StartAccompanimentIfChosen(Program& p) {
    const int hand = p.settings.AccompaniedHand;
    if (hand < 0 || !p.live.TwoHands.load() || !p.times.Covers(p.score)) return;
    Accompanist accompanist = AccompanistFor(p, hand);
    p.live.PlayerPresses.Clear();
    p.live.AccompaniedHand.store(hand);
    p.live.Accompanied.on.store(p.live.OnPosition[static_cast<std::size_t>(hand)]);
    p.live.Accompanied.off.store(p.live.OffPosition[static_cast<std::size_t>(hand)]);
    p.accompaniment.Start(std::move(accompanist), p.live.PlayerPresses, p.live.Accompanied, p.midi);
}

void StopPractice(Program& p) {
    p.listener.Stop();
    p.accompaniment.Stop();
    p.live.AccompaniedHand.store(-1);
}

}  // namespace tap
