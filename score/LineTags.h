#pragma once
// The tags a line of text starts, as sixteen bits: the letter after each "<", and the first
// letter of a closing tag for the two that end what the MusicXML scans read ("</m", "</n"). A
// marker "<x..." can only be found where "<x" is, so a scan passes over a line whose bits lack
// x without searching it: the same answers as the search, at a fraction of its cost. Each letter
// a scan looks for has a bit of its own; letters no scan looks for give none. "<di" and "<tim"
// share one more bit, so that the searches for "<divisions>" and "<time" pass over the many
// "<duration>", "<type>" and "<tie" lines. Whoever writes the lines may note their bits as it
// writes them (the tag names are in its hands); whoever reads text of unknown origin finds them.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tap {

using TagBits = std::uint16_t;
inline constexpr std::string_view kTagLetters = "abdfgmnoprstv";
constexpr TagBits kDiOrTim = TagBits{1} << 15;  // "<di" or "<tim", beside the bit of its letter
constexpr TagBits kClosesM = TagBits{1} << 13;  // "</m", as "</measure>"
constexpr TagBits kClosesN = TagBits{1} << 14;  // "</n", as "</note>"
constexpr TagBits Tag(char c) {
    const std::size_t at = kTagLetters.find(c);
    return at == std::string_view::npos ? TagBits{0} : static_cast<TagBits>(1U << at);
}
inline constexpr auto kLetterTags = [] {
    std::array<TagBits, 26> bits{};
    for (char c = 'a'; c <= 'z'; ++c) bits[static_cast<std::size_t>(c - 'a')] = Tag(c);
    return bits;
}();

// The bits of a start tag whose name (or, in text, what follows its "<") is name.
constexpr TagBits StartTagBits(std::string_view name) {
    if (name.empty() || name[0] < 'a' || name[0] > 'z') return 0;
    const char c = name[0];
    const TagBits bits = kLetterTags[static_cast<std::size_t>(c - 'a')];
    if (c == 'd' && name.size() > 1 && name[1] == 'i') return bits | kDiOrTim;
    if (c == 't' && name.size() > 2 && name[1] == 'i' && name[2] == 'm') return bits | kDiOrTim;
    return bits;
}

// The bits of an end tag whose name (or, in text, what follows its "</") is name.
constexpr TagBits EndTagBits(std::string_view name) {
    if (name.empty()) return 0;
    return name[0] == 'm' ? kClosesM : name[0] == 'n' ? kClosesN : TagBits{0};
}

// The bits of the tag whose "<" stands at in text.
constexpr TagBits TagAt(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size()) return 0;
    if (text[at + 1] == '/') return EndTagBits(text.substr(at + 2));
    return StartTagBits(text.substr(at + 1));
}

inline TagBits TagsIn(std::string_view text) {
    TagBits bits = 0;
    std::size_t at = 0;
    // Eight characters at a time: lines of unknown origin hold a tag or two among their indent
    // and text.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, 8);
            const std::uint64_t diff = word ^ (kOnes * '<');
            // A high bit for each byte that is "<", and perhaps for a byte after one, which the
            // check of the character itself leaves out.
            for (std::uint64_t hits = (diff - kOnes) & ~diff & kHighs; hits != 0; hits &= hits - 1) {
                const std::size_t k = at + static_cast<std::size_t>(std::countr_zero(hits) / 8);
                if (text[k] == '<') bits |= TagAt(text, k);
            }
        }
    }
    for (; at < text.size(); ++at)
        if (text[at] == '<') bits |= TagAt(text, at);
    return bits;
}

}  // namespace tap
