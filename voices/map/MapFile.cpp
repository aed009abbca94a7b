#include "voices/map/MapFile.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <istream>
#include <optional>
#include <utility>

#include "files/InputFile.h"
#include "score/NumberText.h"
#include "score/ScoreModel.h"
#include "score/TextLines.h"

namespace tap {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSeparators = " \t\r";

// Lines as the map was written (CR LF) or as an editor on this system may have saved it (LF),
// from a text held whole.
class TextSource {
public:
    explicit TextSource(std::string_view text) : lines_(text) {}
    bool Next(std::string& line) {
        std::string_view view;
        if (!lines_.Next(view)) return false;
        line.assign(view);
        return true;
    }

private:
    TextLines lines_;
};

// The numbers of the joined-bar section: one a line as the program writes them, or several on
// a line separated by blanks.
template <class Source>
class NumberReader {
public:
    explicit NumberReader(Source& source) : source_(source) {}

    bool Next(double& value) {
        std::size_t start = line_.find_first_not_of(kSeparators, at_);
        while (start == std::string::npos) {
            if (!source_.Next(line_)) return false;
            start = line_.find_first_not_of(kSeparators);
        }
        std::size_t end = line_.find_first_of(kSeparators, start);
        if (end == std::string::npos) end = line_.size();
        value = LeadingNumber(std::string_view(line_).substr(start, end - start));
        at_ = end;
        return true;
    }

private:
    Source& source_;
    std::string line_;
    std::size_t at_ = 0;
};

// The bar count of a first line: digits with blanks around them, at most the tables' last bar.
// Anything else (a sign, a fraction, an exponent, a word) is not a count the program wrote.
std::optional<int> BarCount(std::string_view line) {
    const std::size_t start = line.find_first_not_of(kSeparators);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = line.find_last_not_of(kSeparators) + 1;
    const std::string_view digits = line.substr(start, end - start);
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxBar) return std::nullopt;
    return value;
}

template <class Source>
MapFileRead ParseMapLines(Source& source) {
    MapFileRead read;
    VoiceMap& map = read.map;
    std::string line;

    if (!source.Next(line)) return read;
    map.BarCountKnown = !line.empty();
    if (map.BarCountKnown) {
        const std::optional<int> bars = BarCount(line);
        if (!bars) {
            read.barCountRefused = true;
            read.barCountLine = line.substr(0, 40);
            read.map = VoiceMap{};
            return read;
        }
        map.LastBar = *bars;
    }
    read.headerLinesRead = 1;
    if (!source.Next(line)) return read;
    map.TimeUnitsPerBar = std::move(line);
    read.headerLinesRead = 2;
    if (!source.Next(line)) return read;
    map.NoteDivisor = RoundHalfEven(LeadingNumber(line));
    read.headerLinesRead = 3;

    for (int bar = 0; bar <= map.LastBar; ++bar) {
        if (bar > kMaxBar) return read;
        if (!source.Next(line)) return read;
        map.BalanceMap.push_back(std::move(line));
    }
    NumberReader<Source> numbers(source);
    for (int bar = 0; bar <= map.LastBar; ++bar) {
        double number = 0;
        if (!numbers.Next(number)) return read;
        // Only 1 joins a bar wherever the flag is read; anything else is held as the 0 it acts as.
        map.JoinedBars.push_back(RoundHalfEven(number) == 1 ? 1 : 0);
    }
    read.complete = true;
    return read;
}

// A count or option written as " 32 " ("-5 " when negative), whole numbers exactly.
std::string NumberLine(std::int64_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

}  // namespace

MapFileRead ParseMapFile(std::string_view text) {
    TextSource source(text);
    return ParseMapLines(source);
}

MapFileRead ReadMapFile(const std::string& path) {
    const InputCheck check = CheckInputFile(path, kMaxMapBytes, "map file");
    if (check.state == InputState::Missing) return {};
    MapFileRead read;
    std::string text;
    if (check.state == InputState::Refused || !ReadInputFile(path, kMaxMapBytes, "map file", text, read.problem)) {
        if (read.problem.empty()) read.problem = check.message;
        return read;
    }
    return ParseMapFile(text);
}

std::string MapFileText(const VoiceMap& map) {
    const int lastBar = std::min(map.LastBar, kMaxBar);
    std::string text;
    if (map.BarCountKnown) text += NumberLine(lastBar);
    text += kLineEnd;
    text += map.TimeUnitsPerBar;
    text += kLineEnd;
    text += NumberLine(map.NoteDivisor);
    text += kLineEnd;
    for (int bar = 0; bar <= lastBar; ++bar) {
        const auto at = static_cast<std::size_t>(bar);
        if (at < map.BalanceMap.size()) text += map.BalanceMap[at];
        text += kLineEnd;
    }
    for (int bar = 0; bar <= lastBar; ++bar) {
        const auto at = static_cast<std::size_t>(bar);
        const bool joined = at < map.JoinedBars.size() && map.JoinedBars[at] == 1;
        text += joined ? " 1 " : " 0 ";
        text += kLineEnd;
    }
    return text;
}

bool WriteMapFile(const std::string& path, const VoiceMap& map, AtomicWriteError& failure) {
    return WriteFileAtomically(path, MapFileText(map), failure);
}

}  // namespace tap
