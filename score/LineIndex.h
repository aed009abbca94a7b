#pragma once
// A whole text and where each of its lines starts, for a reader that moves back and forth
// between lines by number: four bytes a line beside the text, where a view per line would
// take sixteen.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tap {

class LineIndex {
public:
    LineIndex() = default;
    // The lines of a text in which every line ends in LF (and nothing follows the last LF).
    explicit LineIndex(std::string text);
    // A text and its lines' starts, then its end, as its writer noted them.
    LineIndex(std::string text, std::vector<std::uint32_t> starts) : text_(std::move(text)), starts_(std::move(starts)) {}
    // Lines given one by one (without their line ends), joined into one text.
    explicit LineIndex(const std::vector<std::string>& lines);

    std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // Line i (from 0) without its LF.
    std::string_view operator[](std::size_t i) const {
        return {text_.data() + starts_[i], starts_[i + 1] - starts_[i] - 1};
    }
    // The whole text, each line ending in LF.
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<std::uint32_t> starts_;  // each line's first byte, then the end of the text
};

}  // namespace tap
