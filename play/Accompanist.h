#pragma once
// The hand the program plays for the player: its notes at their times in the piece, moved to
// the player's tempo as the taps of the other hand tell it (see TempoEstimate). It never runs
// ahead of the player: a note whose time lies at or after the player's next chord waits for
// that chord's tap. When the player gets ahead (a doubled tap, a hurried chord), the notes it
// has left behind keep their order and spacing, compressed so that it is back in step one beat
// after the tap, never all at once. Nothing sounds before the first tap, unless the passage is
// counted in (see CountIn). When the player goes on from another bar (a loop's wrap), so does
// this hand, in the tempo it had (see FollowJumps); while a loop is set it never strikes a
// note past the loop's last bar, but waits there for the wrap (see Loop). Pure logic on a given clock; the timer
// thread (AccompanyPlayer) and the offline path drive it alike.
#include <cstdint>
#include <limits>
#include <vector>

#include "play/LoopBars.h"
#include "play/PlayerTaps.h"
#include "play/TempoEstimate.h"
#include "play/TimedNotes.h"

namespace tap {

inline constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

class Accompanist {
public:
    // passage: the accompanied hand's notes (BuildPassage with that hand alone); playerOnMs:
    // the piece time of each press slot of the player's hand (SlotTimes::on of that hand).
    // beatMs: the piece time of one beat, the most a catching up takes.
    Accompanist(std::vector<TimedNote> passage, std::vector<double> playerOnMs, double realPerPiece = 1.0,
                double beatMs = kDefaultMsPerCrotchet)
        : passage_(std::move(passage)), playerOnMs_(std::move(playerOnMs)), tempo_(realPerPiece), beatMs_(beatMs) {}

    // A passage built with a count-in (PassageOptions::countIn) starts at startNs on its own
    // schedule (each note's ns): the bar of clicks, and whatever this hand plays before the
    // player's first chord, the slot after lastSlot, where it waits for the first tap. From the
    // first tap on the player's tempo leads, as without a count-in; a first tap before the
    // count-in is over ends it.
    void CountIn(std::int64_t startNs, std::int64_t lastSlot) noexcept;

    // Where a jump finds its bar: the hand's notes from the piece's start (BuildPassage from bar
    // 0, no count-in) and when each bar begins (SlotTimes::bars). Without them a jump looks in
    // the passage, from the player's chord.
    void FollowJumps(std::vector<TimedNote> piece, std::vector<double> barStartMs);

    // The loop as the engine reads it, at the start and whenever it may have changed (needs
    // FollowJumps' bar starts). Past the loop's last bar nothing is struck, only what was
    // struck inside it released; the player's wrap goes on from there. A player's hand without
    // a chord in the loop never wraps: this hand stops at the loop's end.
    void Loop(const LoopRange& loop) noexcept;

    // True when the tap jumped (PlayerTap::jumpedTo): what this hand sounds must be silenced. A
    // tap on the slot of the one before, without a jump, sounded nothing and is not heard.
    bool Tap(const PlayerTap& tap) noexcept;

    // The next note due at nowNs, taken off the passage; nullptr when none is.
    const TimedNote* Due(std::int64_t nowNs) noexcept;
    // When the next note falls due as things stand; kNever while it waits for a tap.
    std::int64_t NextDueNs() const noexcept;
    bool Finished() const { return next_ >= passage_.size(); }

    const TempoEstimate& Tempo() const { return tempo_; }

private:
    double PlayerMs(std::int64_t slot) const noexcept;
    void JumpTo(int bar, double playerMs) noexcept;
    std::int64_t NsOf(double pieceMs) const noexcept;

    // Piece times [fromMs, toMs) sound spread evenly over spanNs from startNs.
    struct CatchUp {
        double fromMs = 0;
        double toMs = 0;
        std::int64_t startNs = 0;
        double spanNs = 0;
    };

    std::vector<TimedNote> passage_;
    std::vector<double> playerOnMs_;
    std::vector<TimedNote> piece_;  // taken as the passage at the first jump
    std::vector<double> barStartMs_;
    bool jumped_ = false;
    double loopEndMs_ = std::numeric_limits<double>::infinity();  // the piece time the loop ends
    TempoEstimate tempo_;
    std::size_t next_ = 0;
    double gateMs_ = 0;  // the piece time of the player's next chord
    std::int32_t lastSlot_ = std::numeric_limits<std::int32_t>::min();  // of the last tap taken
    double beatMs_;
    bool countedIn_ = false;  // before the first tap, notes fall due at countInStartNs_ + ns
    std::int64_t countInStartNs_ = 0;
    CatchUp catchUp_;    // empty (fromMs == toMs) while in step
};

// The accompaniment of a recorded tapping: taps in time order, every note with the time it
// would sound, what still sounds at the end silenced at the last tap's time or later.
std::vector<SentNote> AccompanyOffline(Accompanist& accompanist, const std::vector<PlayerTap>& taps);

}  // namespace tap
