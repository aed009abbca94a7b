#pragma once
// A whole text and where each of its lines starts, for a reader that moves back and forth
// between lines by number: four bytes a line beside the text, where a view per line would
// take sixteen. Its writer may hand over each line's tag bits beside (two bytes a line).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "score/LineTags.h"

namespace tap {

class LineIndex {
public:
    LineIndex() = default;
    // The lines of a text in which every line ends in LF (and nothing follows the last LF).
    explicit LineIndex(std::string text);
    // A text, its lines' starts, then its end, and each line's tag bits (kept only when there
    // is one a line), as its writer noted them.
    LineIndex(std::string text, std::vector<std::uint32_t> starts, std::vector<TagBits> tags)
        : text_(std::move(text)), starts_(std::move(starts)) {
        if (tags.size() == size()) tags_ = std::move(tags);
    }
    // Lines given one by one (without their line ends), joined into one text.
    explicit LineIndex(const std::vector<std::string>& lines);

    std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // Line i (from 0) without its LF.
    std::string_view operator[](std::size_t i) const {
        return {text_.data() + starts_[i], starts_[i + 1] - starts_[i] - 1};
    }
    // The whole text, each line ending in LF.
    const std::string& Text() const { return text_; }
    // The lines' tag bits, when the writer gave them: empty otherwise, and after the first call.
    std::vector<TagBits> TakeTags() { return std::move(tags_); }

private:
    std::string text_;
    std::vector<std::uint32_t> starts_;  // each line's first byte, then the end of the text
    std::vector<TagBits> tags_;          // each line's tag bits, or none
};

}  // namespace tap
