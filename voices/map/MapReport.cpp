#include "voices/map/MapReport.h"

#include <algorithm>

#include "score/NumberText.h"

namespace tap {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string BarLabel(int bar) { return "Bar" + SignedNumberText(bar) + ": "; }

bool Joined(const Program& p, int bar) {
    return p.live.JoinedBars[static_cast<std::size_t>(bar)].load(std::memory_order_relaxed) == 1;
}

}  // namespace

std::string MapSummaryLine(const Program& p, std::string_view mapName) {
    std::string line = "File map: ";
    line += mapName;
    line += "  " + SignedNumberText(p.score.LastBar) + " measures";
    line += " ( Number of 'time units'=" + p.settings.TimeUnitsPerBar;
    line += " Value-NoteDivisor=" + SignedNumberText(static_cast<double>(p.settings.NoteDivisor)) + " )";
    line += kLineEnd;
    return line;
}

void ShowMap(Program& p) {
    // A map read from outside may claim more bars than the tables hold; list what they hold.
    const int lastBar = std::min(p.score.LastBar, kMaxBar);
    std::string text = "Begin map...............................";
    text += kLineEnd;
    text += "Num. 'Time units':" + p.settings.TimeUnitsPerBar + " / Value-NoteDivisor:" +
            SignedNumberText(static_cast<double>(p.settings.NoteDivisor));
    text += kLineEnd;
    for (int bar = 0; bar <= lastBar; ++bar) {
        const std::string& items = p.settings.BalanceMap[static_cast<std::size_t>(bar)];
        if (items.empty()) continue;
        text += BarLabel(bar) + items;
        text += kLineEnd;
    }
    for (int bar = 0; bar <= lastBar; ++bar) {
        if (!Joined(p, bar) || (bar > 0 && Joined(p, bar - 1))) continue;
        text += BarLabel(bar) + "Begin joining voices";
        text += kLineEnd;
        int last = bar;
        while (last < lastBar && Joined(p, last + 1)) ++last;
        if (last < lastBar) {
            text += BarLabel(last) + "End joining voices";
            text += kLineEnd;
        }
    }
    text += "End map...............................";
    text += kLineEnd;
    p.form.Text2.AppendText(text);
}

}  // namespace tap
