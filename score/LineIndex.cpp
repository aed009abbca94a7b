/*
 * Builds the line-start table from one LF-ended text or from separate lines, ending the table with
 * the text's end so that each line's length is the next start minus its own, minus one for the LF.
 */
#include "score/LineIndex.h"

#include <cstring>

namespace tap {

LineIndex::LineIndex(std::string text) : text_(std::move(text)) {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    starts_.push_back(0);
    for (const char* at = begin; at < end;) {
        const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (lf == nullptr) break;
        at = static_cast<const char*>(lf) + 1;
        starts_.push_back(static_cast<std::uint32_t>(at - begin));
    }
    // With no LF there is no complete line, so the table is emptied and size() gives 0.
    if (starts_.size() == 1) starts_.clear();
}

LineIndex::LineIndex(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    text_.reserve(size);
    starts_.reserve(lines.size() + 1);
    for (const std::string& line : lines) {
        starts_.push_back(static_cast<std::uint32_t>(text_.size()));
        text_ += line;
        text_ += '\n';
    }
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    if (lines.empty()) starts_.clear();
}

}  // namespace tap
