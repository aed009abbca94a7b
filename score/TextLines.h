#pragma once
// Line-by-line reading of a whole text held in memory, for the small line formats the program
// reads (score dumps, tap files): lines end with LF or CR LF and are numbered from 1 for the
// messages that name them.
#include <string_view>
#include <vector>

namespace tap {

class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // The next line without its line end; false when the text is used up.
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + 1;
        ++number_;
        return true;
    }

    int Number() const { return number_; }  // of the line Next gave last

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

// The words of a line, separated by blanks and tabs.
inline std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

}  // namespace tap
