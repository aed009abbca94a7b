#pragma once
// The player's settings for the whole run, with their start values. Those the play engine
// reads while playing (split note, hands, joined bars, balance switches) live in LiveState.
#include <array>
#include <cstdint>
#include <string>

#include "files/PieceFileNames.h"
#include "files/PieceKinds.h"
#include "score/ScoreModel.h"

namespace tap {

struct Settings {
    std::string RightHandVoices = "1-100";
    std::string LeftHandVoices = "0";
    std::string TimeUnitsPerBar = "4";
    std::int64_t NoteDivisor = 64;
    std::string SplitNoteText = "64";
    std::array<std::string, kMaxBar + 1> BalanceMap{};                 // window thread only; see BalanceLevels
    bool PlayAllNotes = false;
    bool HandsByPitch = false;  // "Split by pitch": the notes below the split note are the left hand's
    PieceKind OpenPieceKind = PieceKind::None;  // the kind of the open piece, which its re-reads follow
    std::string Title;
    std::string Composer;
    std::string Pag1;
    int AccompaniedHand = -1;  // the hand the program plays for the player; -1: none
    double ListenTempoPercent = 100;  // "Listen from here" plays at the piece's tempo times this
    bool CountIn = false;    // listening and the accompaniment begin after one bar of clicks
    bool Metronome = false;  // the program's playing clicks the piece's beats
};

}  // namespace tap
