#include "view/StaffState.h"

#include <algorithm>

namespace tap {
namespace {

// The chord a hand strikes next: the first slot with notes after the last one it struck.
int NextChordIndex(const StaffPiece& piece, const Positions& at, int hand) {
    const auto& table = piece.chordOfSlot[static_cast<std::size_t>(hand)];
    for (auto slot = static_cast<std::size_t>(std::max(0, at.on[static_cast<std::size_t>(hand)] + 1)); slot < table.size(); ++slot)
        if (table[slot] >= 0) return table[slot];
    return -1;
}

// A hand's first and last chord within the loop's bars; -1 when it has none there.
std::array<int, 2> LoopChords(const StaffPiece& piece, int hand, StaffLoop loop) {
    std::array<int, 2> ends{-1, -1};
    if (loop.last <= 0 || loop.first > loop.last || piece.Empty()) return ends;
    const int firstBar = piece.BarIndex(loop.first);
    const int lastBar = piece.BarIndex(loop.last);
    for (int b = firstBar; b <= lastBar; ++b) {
        const StaffBar& bar = piece.bars[static_cast<std::size_t>(b)];
        for (int c = bar.firstChord; c < bar.firstChord + bar.chordCount; ++c) {
            if (piece.chords[static_cast<std::size_t>(c)].hand != hand) continue;
            if (ends[0] < 0) ends[0] = c;
            ends[1] = c;
        }
    }
    return ends;
}

}  // namespace

const char* HeadStateName(HeadState state) {
    switch (state) {
        case HeadState::Next: return "next";
        case HeadState::Played: return "played";
        case HeadState::Sounding: return "sounding";
        case HeadState::Ahead: break;
    }
    return "ahead";
}

StaffMoment MomentOf(const StaffPiece& piece, const Positions& at, std::array<double, 2> cursorMs, StaffLoop loop,
                     int programHand) {
    StaffMoment moment;
    moment.at = at;
    moment.cursorMs = cursorMs;
    moment.programHand = programHand == kRightHand || programHand == kLeftHand ? programHand : -1;
    int current = -1;
    for (int hand = 0; hand < 2; ++hand) {
        int chord = NextChordIndex(piece, at, hand);
        const std::array<int, 2> looped = LoopChords(piece, hand, loop);
        if (looped[1] >= 0 && at.on[static_cast<std::size_t>(hand)] >= piece.chords[static_cast<std::size_t>(looped[1])].slot)
            chord = looped[0];
        moment.nextChord[static_cast<std::size_t>(hand)] = chord;
        if (chord < 0) continue;
        const int bar = piece.chords[static_cast<std::size_t>(chord)].barIndex;
        current = current < 0 ? bar : std::min(current, bar);
    }
    moment.currentBar = current >= 0 ? current : std::max(0, static_cast<int>(piece.bars.size()) - 1);
    return moment;
}

HeadState StateOfHead(const StaffHead& head, const StaffPiece& piece, const StaffMoment& moment) {
    const auto hand = static_cast<std::size_t>(head.hand & 1);
    if (head.hand == moment.programHand) {
        if (head.slot > moment.at.on[hand]) return HeadState::Ahead;
        return moment.at.off[hand] < head.releaseSlot ? HeadState::Sounding : HeadState::Played;
    }
    // The next chord may lie behind the hand: a loop's first chord once its last is struck.
    const int next = moment.nextChord[hand];
    if (next >= 0 && piece.chords[static_cast<std::size_t>(next)].slot == head.slot) return HeadState::Next;
    if (head.slot > moment.at.on[hand]) return HeadState::Ahead;
    // Struck: it sounds until its release has come, while the note is held.
    const bool released = moment.at.off[hand] >= head.releaseSlot;
    return !released && moment.at.Held(head.note) ? HeadState::Sounding : HeadState::Played;
}

}  // namespace tap
