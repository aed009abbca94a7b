#pragma once
// What a reader of any piece format gives back: the piece, when its slots happen, the lines for
// the report box and what the person must be told. A reader knows nothing of the window: the
// commands put the piece in place and turn the diagnostics into messages.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "score/ScoreMarks.h"
#include "score/ScoreModel.h"
#include "score/SlotTimes.h"

namespace tap {

enum class DiagnosticKind {
    Refused,   // the file gives no piece (no header, past the length limit, nothing to play)
    Cut,       // the piece ends early: what follows does not fit the tables
    LeftOut,   // notes or bar lengths of the file are not in the piece; the rest is
    Replaced,  // a value the read could not use was replaced by one it can
    Doubtful,  // read as it is, though it may sound wrong
};

struct Diagnostic {
    DiagnosticKind kind = DiagnosticKind::Doubtful;
    std::int64_t place = 0;  // the bar, or for a fault of the text its line; 0 for the whole file
    std::string text;        // as the person is told it
};

struct PieceRead {
    ScoreModel score;  // slots, bars, SlotCount, LastBar and VoiceCount
    SlotTimes times;   // when each slot happens, through the file's tempo
    ScoreMarks marks;  // bar-line times, time and key signatures, as far as the file gives them
    std::string report;                    // for the report box, in reading order, lines ended by CR LF
    std::vector<Diagnostic> diagnostics;   // in the order they arose

    void Tell(DiagnosticKind kind, std::string text, std::int64_t place = 0) {
        diagnostics.push_back({kind, place, std::move(text)});
    }
};

// The texts of diagnostics, in order.
inline std::vector<std::string> DiagnosticTexts(const std::vector<Diagnostic>& diagnostics) {
    std::vector<std::string> texts;
    texts.reserve(diagnostics.size());
    for (const Diagnostic& diagnostic : diagnostics) texts.push_back(diagnostic.text);
    return texts;
}

}  // namespace tap
