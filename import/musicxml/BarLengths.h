#pragma once
// How long the bars of a MusicXML piece are. A bar lasts what its contents fill: the furthest
// point any voice reaches, <backup> and <forward> included, so that a pickup or a bar shorter
// than its signature takes only its own time. The time signatures say how long an empty bar
// is, and lend a part that writes none the signature of the score at each bar.
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "import/musicxml/BarNumbers.h"
#include "import/musicxml/MusicXmlImport.h"

namespace tap {

// Grid ticks from the start of the bar opened on line to the furthest point its notes, rests
// and forwards reach, with the divisions in force in x; 0 for a bar without notes. onSound, when
// given, is handed each "<sound" line of the bar with the grid position it stands at.
double BarFill(const MusicXmlImport& x, std::int64_t line,
               const std::function<void(std::string_view, double)>& onSound = {});

// The time signatures of every part, as grid ticks of a bar by the bar from which each holds
// (bars numbered as the reader numbers them); parts without any are left out. Told the file's
// parts, bars and signatures in the order of the file, during a pass that also finds the
// largest divisions, which the lengths are counted in: they are known once Finish is told it.
class ScoreSignatures {
public:
    // A "<part id" line.
    void StartPart();
    // A "<measure" line.
    void StartBar(std::string_view line);
    // A time signature of the bar last started, its beats and beat type as written.
    void Time(double beats, double beatType);
    void Finish(int maxDivisions);

    // The bar length the score's first part with a signature in force at bar gives; 0 when
    // no part has one there.
    double At(std::int64_t bar) const;

private:
    struct Written {
        int part = 0;
        std::int64_t bar = 0;
        double beats = 0;
        double beatType = 0;
    };
    BarNumbers numbers_;
    int part_ = 0;
    std::int64_t bar_ = 0;
    std::vector<Written> written_;  // until Finish
    std::vector<std::map<std::int64_t, double>> parts_;
};

// The grid length of each bar the file writes (each bar of fills), for its times: what the
// parts fill there; for a bar that every part leaves empty, its signature's length, or without
// one the length of the bar before.
std::map<std::int64_t, double> BarTimeLengths(const std::map<std::int64_t, double>& fills,
                                              const std::map<std::int64_t, double>& signatures);

}  // namespace tap
