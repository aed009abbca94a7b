/*
 * Builds what the program sounds by itself. ProgramPassage sets the passage options from a bar.
 * AccompanistFor narrows them to one hand and sets up the accompanist to follow the other hand's
 * presses. StartAccompanimentIfChosen hands that accompanist, with the shared live state, to the
 * running accompaniment. StopPractice ends both and marks no hand accompanied with -1.
 */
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
    // The levels stay null while SkipBalance is set, so the passage sounds without the voice
    // balance.
    options.levels = p.live.SkipBalance.load() ? nullptr : p.live.balance.Current();
    options.metronome = p.settings.Metronome;
    options.countIn = p.settings.CountIn;
    return options;
}

Accompanist AccompanistFor(const Program& p, int hand, std::optional<double> goingOnAt) {
    PassageOptions options = ProgramPassage(p, BarInTable(p.live.NextBar));
    options.hands = {hand == kRightHand, hand == kLeftHand};
    // A jump while playing keeps the tempo already heard, so there is no count-in.
    if (goingOnAt) options.countIn = false;
    // With hand 0 (right) or 1 (left), 1 - hand picks the other hand, whose presses are followed:
    // accompanying hand 0 follows player 1.
    const auto player = static_cast<std::size_t>(1 - hand);
    Accompanist accompanist(BuildPassage(p.score, p.times, options), p.times.on[player], goingOnAt.value_or(1.0));
    // A second passage from bar 0 without count-in covers the whole hand, so a jump or a loop's
    // wrap can land anywhere in it.
    PassageOptions whole = options;
    whole.fromBar = 0;
    whole.countIn = false;
    accompanist.FollowJumps(BuildPassage(p.score, p.times, whole), p.times.bars);
    accompanist.Loop(UnpackLoopBars(p.live.LoopBars.load()));
    if (options.countIn) {
        const PlayerTaps& taps = p.live.PlayerPresses;
        accompanist.CountIn(taps.clock(taps.clockContext), p.live.OnPosition[player]);
    }
    return accompanist;
}

void StartAccompanimentIfChosen(Program& p, std::optional<double> goingOnAt) {
    const int hand = p.settings.AccompaniedHand;
    // Nothing starts without a chosen hand (negative means none), without two hands, or when the
    // times do not cover the score.
    if (hand < 0 || !p.live.TwoHands.load() || !p.times.Covers(p.score)) return;
    Accompanist accompanist = AccompanistFor(p, hand, goingOnAt);
    p.live.PlayerPresses.Clear();
    p.live.AccompaniedHand.store(hand);
    p.live.Accompanied.on.store(p.live.OnPosition[static_cast<std::size_t>(hand)]);
    p.live.Accompanied.off.store(p.live.OffPosition[static_cast<std::size_t>(hand)]);
    p.accompaniment.Start(std::move(accompanist), p.live.PlayerPresses, p.live.LoopBars, p.live.Accompanied, p.midi);
}

void StopPractice(Program& p) {
    p.listener.Stop();
    p.accompaniment.Stop();
    p.live.AccompaniedHand.store(-1);
}

}  // namespace tap
