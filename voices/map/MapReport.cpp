/*
 * Turns a voice map into report text: a summary line naming the map file, and a listing of per-bar
 * balances followed by runs of joined bars, each line ending in CR LF.
 */
#include "voices/map/MapReport.h"

#include <algorithm>

#include "score/NumberText.h"
#include "score/ScoreModel.h"

namespace tap {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string BarLabel(int bar) { return "Bar" + SignedNumberText(bar) + ": "; }

// A negative bar wraps to a huge index and fails the bounds check, so it reads as not joined; only
// an entry of exactly 1 counts.
bool Joined(const VoiceMap& map, int bar) {
    const auto at = static_cast<std::size_t>(bar);
    return at < map.JoinedBars.size() && map.JoinedBars[at] == 1;
}

}  // namespace

std::string MapSummaryLine(const VoiceMap& map, std::string_view mapName) {
    std::string line = "File map: ";
    line += mapName;
    line += "  " + SignedNumberText(map.LastBar) + " measures";
    line += " ( Number of 'time units'=" + map.TimeUnitsPerBar;
    line += " Value-NoteDivisor=" + SignedNumberText(static_cast<double>(map.NoteDivisor)) + " )";
    line += kLineEnd;
    return line;
}

std::string MapListingText(const VoiceMap& map) {
    // A map read from outside may claim more bars than the tables hold; list what they hold.
    const int lastBar = std::min(map.LastBar, kMaxBar);
    std::string text = "Begin map...............................";
    text += kLineEnd;
    text += "Num. 'Time units':" + map.TimeUnitsPerBar + " / Value-NoteDivisor:" +
            SignedNumberText(static_cast<double>(map.NoteDivisor));
    text += kLineEnd;
    // Stops at lastBar or the end of the balance table, whichever comes first.
    for (int bar = 0; bar <= lastBar && static_cast<std::size_t>(bar) < map.BalanceMap.size(); ++bar) {
        const std::string& items = map.BalanceMap[static_cast<std::size_t>(bar)];
        if (items.empty()) continue;
        text += BarLabel(bar) + items;
        text += kLineEnd;
    }
    for (int bar = 0; bar <= lastBar; ++bar) {
        // Acts only on the first bar of a run, meaning a bar that is joined while the bar before
        // it is not.
        if (!Joined(map, bar) || (bar > 0 && Joined(map, bar - 1))) continue;
        text += BarLabel(bar) + "Begin joining voices";
        text += kLineEnd;
        int last = bar;
        while (last < lastBar && Joined(map, last + 1)) ++last;
        // With JoinedBars {0,1,1,0} and lastBar 3, the run 1..2 ends before bar 3, so End is
        // written at bar 2; a run that reaches lastBar gets no End line.
        if (last < lastBar) {
            text += BarLabel(last) + "End joining voices";
            text += kLineEnd;
        }
    }
    text += "End map...............................";
    text += kLineEnd;
    return text;
}

}  // namespace tap
