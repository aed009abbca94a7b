#pragma once
// Writes the normaliser's text: the many small pieces of a tag (a bracket, a name, a key, a
// value) go into a buffer of its own with one room check each, and reach the text in large
// writes. When asked, it notes where each line starts as it writes the line end, so that the
// text need not be searched for them again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "score/LineTags.h"

namespace tap {

class LineWriter {
public:
    LineWriter();

    // Where the writing goes from now on: what is buffered goes to the text before. Line starts
    // are noted only while the writing goes to the text given first with notes set.
    void WriteTo(std::string* target);
    // Notes the line starts of text, which is empty, from here on (about lines of them); none
    // when text is null.
    void NoteLinesOf(std::string* text, std::size_t lines = 0) {
        noted_ = text;
        populated_ = 0;
        starts_.clear();
        tags_.clear();
        if (text == nullptr) return;
        starts_.reserve(lines + 1);
        tags_.reserve(lines);
        starts_.push_back(0);
    }
    // The line starts noted, then the end of the text: all there is when every write went to
    // the noted text.
    std::vector<std::uint32_t> TakeStarts() { return std::move(starts_); }
    // The tag bits of each line noted, as TagsIn would find them in the line.
    std::vector<TagBits> TakeTags() { return std::move(tags_); }

    // Bytes written and not yet passed on.
    std::size_t Buffered() const { return static_cast<std::size_t>(at_ - buffer_.get()); }
    void Flush();

    void Put(char c) {
        if (at_ == end_) Flush();
        *at_++ = c;
    }
    void Put(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(end_ - at_)) return PutLong(text);
        CopyShort(at_, text.data(), text.size());
        at_ += text.size();
    }
    // A line end, its next line's start noted. Called for every line: kept inline.
    [[gnu::always_inline]] void EndLine() {
        Put('\n');
        const TagBits tags = lineTags_;
        lineTags_ = 0;
        if (target_ != noted_) return;
        if (starts_.size() == starts_.capacity()) [[unlikely]]
            GrowStarts();
        starts_.push_back(static_cast<std::uint32_t>(target_->size() + Buffered()));
        tags_.push_back(tags);
    }
    // "<name", the start of a start tag. Every "<" of the text but the declaration's is
    // written by this or the next.
    void PutOpen(std::string_view name) {
        lineTags_ |= StartTagBits(name);
        Put('<');
        Put(name);
    }
    // "</name>" and its line end.
    void PutEndTag(std::string_view name) {
        lineTags_ |= EndTagBits(name);
        if (!Room(name.size() + 4)) return PutPieces({"</", name, ">"});
        *at_++ = '<';
        *at_++ = '/';
        CopyShort(at_, name.data(), name.size());
        at_ += name.size();
        *at_++ = '>';
        EndLine();
    }
    // ' key="value"', the value escaped as an attribute's.
    void PutAttribute(std::string_view key, const char* value);
    // A text's characters, escaped as an element's text.
    void PutText(std::string_view text);

private:
    // A character to be written otherwise: in a text "&", "<", a carriage return and (for the
    // line starts) a line feed; in an attribute also a quote.
    static bool Special(char c, bool attribute) {
        return c == '&' || c == '<' || c == '\r' || c == '\n' || (attribute && c == '"');
    }
    void PutEscaped(std::string_view text, bool attribute);
    // Whether bytes fit in the buffer, passing on what it holds when they do not fit beside it.
    bool Room(std::size_t bytes) {
        if (bytes <= static_cast<std::size_t>(end_ - at_)) return true;
        Flush();
        return bytes <= kBufferBytes;
    }
    // An end tag too long for the buffer, piece by piece.
    void PutPieces(std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) Put(piece);
        EndLine();
    }
    void PutLong(std::string_view text);
    // Takes the pages of the noted text a stretch past written bytes from the system at once.
    void TakePagesAhead(std::size_t written);
    void GrowStarts() {
        starts_.reserve(starts_.size() * 2);
        tags_.reserve(starts_.capacity());
    }
    // Names and values are mostly a few bytes: two overlapping fixed-size copies spare a call
    // to the general copy for each.
    static void CopyShort(char* to, const char* from, std::size_t bytes) {
        if (bytes >= 8 && bytes <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + bytes - 8, from + bytes - 8, 8);
        } else if (bytes >= 4 && bytes < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + bytes - 4, from + bytes - 4, 4);
        } else if (bytes < 4) {
            for (std::size_t i = 0; i < bytes; ++i) to[i] = from[i];
        } else {
            std::memcpy(to, from, bytes);
        }
    }

    // A few lines' worth: large enough that passing it on is one large copy, small enough to
    // stay in the processor's nearest cache.
    static constexpr std::size_t kBufferBytes = std::size_t{16} << 10;

    std::unique_ptr<char[]> buffer_;
    char* at_ = nullptr;
    char* end_ = nullptr;
    std::string* target_ = nullptr;
    std::string* noted_ = nullptr;
    std::vector<std::uint32_t> starts_;
    std::vector<TagBits> tags_;  // of each line ended in the noted text
    TagBits lineTags_ = 0;       // of the line being written
    std::size_t populated_ = 0;  // bytes of the noted text whose pages were asked for
};

}  // namespace tap
