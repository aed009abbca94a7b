#include "language/Catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace tap {
namespace {

// Fragments of messages the readers compose in Catalan around what they found, and the label of
// each bar in the voice listing's long lines (as many as the bars); a line that holds one has it
// put in the catalogue's words wherever it stands, as often as it stands there.
constexpr std::array<std::string_view, 5> kComposedParts{
    "Més de 89 veus pot portar problemes",
    "No hi ha espai per aquesta nota. Fer servir un Tempsminim inferior",
    "Sobrepasada la durada",
    "conflicte amb <divisions>",
    "[[Bar ",
};

// Captures within captures are put in words this deep at most (a message of many lines joined
// into one is one level a line).
constexpr int kDeepest = 8;

bool IsPlaceholder(std::string_view pattern, std::size_t at) {
    return at + 1 < pattern.size() && pattern[at] == '%' && pattern[at + 1] >= '1' && pattern[at + 1] <= '9';
}

using Captures = std::array<std::string_view, 9>;  // what %1 .. %9 stand for

// Offers found every way text from here matches pattern from here, each placeholder standing for
// one or more characters (the same text wherever the same number stands), shortest first, until
// found says that is enough.
bool Matches(std::string_view pattern, std::size_t p, std::string_view text, std::size_t t, Captures& captures,
             const std::function<bool(const Captures&)>& found) {
    while (p < pattern.size() && !IsPlaceholder(pattern, p)) {
        if (t >= text.size() || pattern[p] != text[t]) return false;
        ++p;
        ++t;
    }
    if (p == pattern.size()) return t == text.size() && found(captures);
    std::string_view& capture = captures[static_cast<std::size_t>(pattern[p + 1] - '1')];
    if (!capture.empty()) {
        if (text.substr(t, capture.size()) != capture) return false;
        return Matches(pattern, p + 2, text, t + capture.size(), captures, found);
    }
    for (std::size_t end = t + 1; end <= text.size(); ++end) {
        capture = text.substr(t, end - t);
        if (Matches(pattern, p + 2, text, end, captures, found)) return true;
    }
    capture = {};
    return false;
}

// The pattern's own words between its placeholders ("play" and "and" of "rows %1 and %2 play %3").
std::vector<std::string_view> WordedParts(std::string_view pattern) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= pattern.size(); ++at) {
        if (at < pattern.size() && !IsPlaceholder(pattern, at)) continue;
        std::string_view part = pattern.substr(start, at - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (std::any_of(part.begin(), part.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            parts.push_back(part);
        start = at + 2;
        ++at;
    }
    return parts;
}

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; }

// Whether text holds part as words of its own, not inside longer ones ("The" in "The file", never
// in a folder named "OnlyTheBest").
bool HoldsAsWords(std::string_view text, std::string_view part) {
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        const std::size_t end = at + part.size();
        if ((at == 0 || !IsWordByte(text[at - 1])) && (end == text.size() || !IsWordByte(text[end]))) return true;
    }
    return false;
}

// The way line matches pattern: the first, with the shortest captures (a list's first item before
// its first separator), unless a later one has more captures the catalogue holds and none of its
// captures spans one of the pattern's own words, so that "The %1 %2 is ..." takes "MIDI file"
// whole for %1. Nothing when it does not match.
std::optional<Captures> BestMatch(std::string_view pattern, std::string_view line, const LookUpWords& lookUp) {
    std::optional<Captures> best;
    int bestKnown = -1;
    const std::vector<std::string_view> worded = WordedParts(pattern);
    Captures captures{};
    Matches(pattern, 0, line, 0, captures, [&](const Captures& found) {
        int known = 0;
        int count = 0;
        bool spansAWord = false;
        for (const std::string_view capture : found) {
            if (capture.empty()) continue;
            ++count;
            if (lookUp(capture)) ++known;
            for (const std::string_view part : worded)
                if (HoldsAsWords(capture, part)) spansAWord = true;
        }
        if (!best || (known > bestKnown && !spansAWord)) {
            best = found;
            bestKnown = known;
        }
        return known == count;  // none can do better
    });
    return best;
}

std::string LineInLanguage(std::string_view line, const LookUpWords& lookUp,
                           std::span<const std::string_view> patterns, int depth) {
    if (line.empty()) return {};
    if (std::optional<std::string> words = lookUp(line)) return std::move(*words);
    const auto text = line.find_first_not_of(' ');
    const bool setIn = text != 0 && text != std::string_view::npos;
    // The patterns that begin with their own words first ("Line %1: %2: the piece cannot be read"),
    // then those that begin with a capture, which could otherwise take a line's own message apart
    // ("%1 \"%2\" lies outside %3 to %4" with "message: Line 3: Channel" for %1); longest first in each.
    for (const bool anchored : {true, false}) {
        if (depth >= kDeepest) break;
        for (const std::string_view pattern : patterns) {
            if (IsPlaceholder(pattern, 0) == anchored) continue;
            // A line set in by blanks is taken by a pattern set in alike, else as its words below:
            // never by a pattern whose first capture would swallow the blanks and the words after.
            if (setIn && pattern.front() != ' ') continue;
            const std::optional<Captures> captures = BestMatch(pattern, line, lookUp);
            if (!captures) continue;
            const std::optional<std::string> words = lookUp(pattern);
            if (!words) continue;
            std::string shown;
            for (std::size_t at = 0; at < words->size(); ++at) {
                if (IsPlaceholder(*words, at)) {
                    const std::string_view capture = (*captures)[static_cast<std::size_t>((*words)[at + 1] - '1')];
                    shown += LineInLanguage(capture, lookUp, patterns, depth + 1);
                    ++at;
                } else {
                    shown += (*words)[at];
                }
            }
            return shown;
        }
    }
    // A line set in by blanks (a report's first line, a continued line) is its words set in alike.
    if (setIn) return std::string(line.substr(0, text)) + LineInLanguage(line.substr(text), lookUp, patterns, depth);
    std::string shown(line);
    for (const std::string_view part : kComposedParts) {
        auto at = shown.find(part);
        if (at == std::string::npos) continue;
        const std::optional<std::string> words = lookUp(part);
        if (!words) continue;
        for (; at != std::string::npos; at = shown.find(part, at + words->size())) shown.replace(at, part.size(), *words);
    }
    return shown;
}

}  // namespace

std::optional<std::string_view> WordsOf(const Catalogue& catalogue, std::string_view source) {
    const auto found = std::lower_bound(catalogue.entries.begin(), catalogue.entries.end(), source,
                                        [](const CatalogueEntry& entry, std::string_view text) { return entry.source < text; });
    if (found == catalogue.entries.end() || found->source != source) return std::nullopt;
    return found->translation;
}

std::string InLanguage(std::string_view text, const LookUpWords& lookUp, std::span<const std::string_view> patterns) {
    if (text.empty()) return {};
    if (std::optional<std::string> whole = lookUp(text)) return std::move(*whole);
    std::string shown;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto newline = text.find('\n', start);
        std::string_view line = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        const bool carriage = !line.empty() && line.back() == '\r';
        if (carriage) line.remove_suffix(1);
        shown += LineInLanguage(line, lookUp, patterns, 0);
        if (carriage) shown += '\r';
        if (newline == std::string_view::npos) break;
        shown += '\n';
        start = newline + 1;
    }
    return shown;
}

std::string InLanguage(std::string_view text, const Catalogue* catalogue) {
    if (catalogue == nullptr) return std::string(text);
    return InLanguage(
        text,
        [catalogue](std::string_view source) -> std::optional<std::string> {
            const std::optional<std::string_view> words = WordsOf(*catalogue, source);
            return words ? std::optional<std::string>(*words) : std::nullopt;
        },
        catalogue->patterns);
}

}  // namespace tap
