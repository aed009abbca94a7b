#include "voices/map/MapFile.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <string_view>

#include "files/AtomicFile.h"
#include "play/BalanceLevels.h"
#include "score/NumberText.h"

namespace tap {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Lines as the map was written (CR LF) or as an editor on this system may have saved it (LF);
// numbers of the joined-bar section may also share a line, separated by blanks.
class MapReader {
public:
    explicit MapReader(const std::string& path) : in_(path, std::ios::binary) {}

    bool IsOpen() const { return in_.is_open(); }

    std::optional<std::string> NextLine() {
        std::string line;
        if (!std::getline(in_, line)) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    std::optional<double> NextNumber() {
        while (pending_.find_first_not_of(kSeparators) == std::string::npos) {
            auto line = NextLine();
            if (!line) return std::nullopt;
            pending_ = std::move(*line);
        }
        const std::size_t start = pending_.find_first_not_of(kSeparators);
        std::size_t end = pending_.find_first_of(kSeparators, start);
        if (end == std::string::npos) end = pending_.size();
        const double value = LeadingNumber(std::string_view(pending_).substr(start, end - start));
        pending_.erase(0, end);
        return value;
    }

private:
    static constexpr const char* kSeparators = " \t\r";
    std::ifstream in_;
    std::string pending_;
};

// A count or option written as " 32 " ("-5 " when negative), whole numbers exactly.
std::string NumberLine(std::int64_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

// The program starts with no bar count at all; a map saved before any piece or map gave it one
// says so with an empty first line (which reads back as 0).
bool BarCountKnown(const Program& p) {
    return p.settings.PieceIsMidi || p.settings.PieceIsMusicXml || p.score.LastBar != 0;
}

}  // namespace

bool ReadMapFile(Program& p, const std::string& path) {
    MapReader reader(path);
    if (!reader.IsOpen()) return false;

    bool balanceChanged = false;
    const auto finish = [&](bool complete) {
        if (balanceChanged) PublishBalanceMap(p);
        return complete;
    };

    auto line = reader.NextLine();
    if (!line) return finish(false);
    p.score.LastBar = static_cast<int>(ClampToRange(LeadingNumber(*line), INT_MIN, INT_MAX));
    line = reader.NextLine();
    if (!line) return finish(false);
    p.settings.TimeUnitsPerBar = std::move(*line);
    line = reader.NextLine();
    if (!line) return finish(false);
    p.settings.NoteDivisor = RoundHalfEven(LeadingNumber(*line));

    const int lastBar = p.score.LastBar;
    for (int bar = 0; bar <= lastBar; ++bar) {
        if (bar > kMaxBar) return finish(false);
        line = reader.NextLine();
        if (!line) return finish(false);
        p.settings.BalanceMap[static_cast<std::size_t>(bar)] = std::move(*line);
        balanceChanged = true;
    }
    for (int bar = 0; bar <= lastBar; ++bar) {
        const auto number = reader.NextNumber();
        if (!number) return finish(false);
        // Only 1 joins a bar wherever the flag is read; anything else is stored as the 0 it acts as.
        const std::uint8_t joined = RoundHalfEven(*number) == 1 ? 1 : 0;
        p.live.JoinedBars[static_cast<std::size_t>(bar)].store(joined, std::memory_order_relaxed);
    }
    return finish(true);
}

std::string MapFileText(const Program& p) {
    const int lastBar = std::min(p.score.LastBar, kMaxBar);
    std::string text;
    if (BarCountKnown(p)) text += NumberLine(lastBar);
    text += kLineEnd;
    text += p.settings.TimeUnitsPerBar;
    text += kLineEnd;
    text += NumberLine(p.settings.NoteDivisor);
    text += kLineEnd;
    for (int bar = 0; bar <= lastBar; ++bar) {
        text += p.settings.BalanceMap[static_cast<std::size_t>(bar)];
        text += kLineEnd;
    }
    for (int bar = 0; bar <= lastBar; ++bar) {
        const bool joined = p.live.JoinedBars[static_cast<std::size_t>(bar)].load(std::memory_order_relaxed) == 1;
        text += joined ? " 1 " : " 0 ";
        text += kLineEnd;
    }
    return text;
}

bool WriteMapFile(Program& p) {
    AtomicWriteError failure;
    const bool written = WriteFileAtomically(p.files.FitxerMap, MapFileText(p), failure);
    if (!written) {
        p.ui.MsgBox("The map file " + p.files.FitxerMap + " could not be written (" + failure.reason +
                    "). The map on disk was not changed.");
    }
    return written;
}

}  // namespace tap
