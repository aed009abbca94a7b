#include "language/Catalogue.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tap {
namespace {

// Fragments of messages the readers compose in Catalan around what they found; a line that
// holds one has it put in the catalogue's words wherever it stands.
constexpr std::array<std::string_view, 4> kComposedParts{
    "Més de 89 veus pot portar problemes",
    "No hi ha espai per aquesta nota. Fer servir un Tempsminim inferior",
    "Sobrepasada la durada",
    "conflicte amb <divisions>",
};

// Captures within captures are put in words this deep at most (a message of many lines joined
// into one is one level a line).
constexpr int kDeepest = 8;

bool IsPlaceholder(std::string_view pattern, std::size_t at) {
    return at + 1 < pattern.size() && pattern[at] == '%' && pattern[at + 1] >= '1' && pattern[at + 1] <= '9';
}

// Whether text from here matches pattern from here, each placeholder standing for one or more
// characters (the same text wherever the same number stands); captures holds what each stood for.
bool Matches(std::string_view pattern, std::size_t p, std::string_view text, std::size_t t,
             std::array<std::string_view, 9>& captures) {
    while (p < pattern.size() && !IsPlaceholder(pattern, p)) {
        if (t >= text.size() || pattern[p] != text[t]) return false;
        ++p;
        ++t;
    }
    if (p == pattern.size()) return t == text.size();
    std::string_view& capture = captures[static_cast<std::size_t>(pattern[p + 1] - '1')];
    if (!capture.empty()) {
        if (text.substr(t, capture.size()) != capture) return false;
        return Matches(pattern, p + 2, text, t + capture.size(), captures);
    }
    for (std::size_t end = t + 1; end <= text.size(); ++end) {
        capture = text.substr(t, end - t);
        if (Matches(pattern, p + 2, text, end, captures)) return true;
    }
    capture = {};
    return false;
}

std::string LineInLanguage(std::string_view line, const LookUpWords& lookUp,
                           std::span<const std::string_view> patterns, int depth) {
    if (line.empty()) return {};
    if (std::optional<std::string> words = lookUp(line)) return std::move(*words);
    if (depth < kDeepest) {
        for (const std::string_view pattern : patterns) {
            std::array<std::string_view, 9> captures{};
            if (!Matches(pattern, 0, line, 0, captures)) continue;
            const std::optional<std::string> words = lookUp(pattern);
            if (!words) continue;
            std::string shown;
            for (std::size_t at = 0; at < words->size(); ++at) {
                if (IsPlaceholder(*words, at)) {
                    const std::string_view capture = captures[static_cast<std::size_t>((*words)[at + 1] - '1')];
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
    if (const auto text = line.find_first_not_of(' '); text != 0 && text != std::string_view::npos)
        return std::string(line.substr(0, text)) + LineInLanguage(line.substr(text), lookUp, patterns, depth);
    std::string shown(line);
    for (const std::string_view part : kComposedParts) {
        const auto at = shown.find(part);
        if (at == std::string::npos) continue;
        if (const std::optional<std::string> words = lookUp(part)) shown.replace(at, part.size(), *words);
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
