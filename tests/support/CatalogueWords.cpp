/*
 * Helpers for tests that look for untranslated words. They split text into lowercase words,
 * collect the words found only in a catalogue's source texts, and report which of those remain in
 * a given text. Option names starting with "--" are removed first, since they are the same in
 * every language.
 */
#include "CatalogueWords.h"

#include <cctype>

#include "language/Catalogue.h"

namespace tap::test {
namespace {

// text without the tool's option names ("--count-in"), which are names in every language.
std::string WithoutOptionNames(std::string_view text) {
    std::string line(text);
    // After an erase the search resumes at the same position, because the rest of the text has
    // shifted into it; "use --count-in now" becomes "use  now".
    for (auto at = line.find("--"); at != std::string::npos; at = line.find("--", at)) {
        auto end = at + 2;
        while (end < line.size() && (std::isalpha(static_cast<unsigned char>(line[end])) || line[end] == '-')) ++end;
        line.erase(at, end - at);
    }
    return line;
}

}  // namespace

std::vector<std::string> LowerCaseWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool digit = false;
    // The appended blank ends the last word, so it is judged inside the loop.
    for (const char c : std::string(text) + ' ') {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above count as letters, so the bytes of a multibyte character stay
        // inside their word.
        if (std::isalnum(byte) || byte >= 0x80) {
            word += static_cast<char>(std::tolower(byte));
            digit = digit || std::isdigit(byte);
            continue;
        }
        // Words shorter than two characters or holding a digit are dropped: "a" and "x2" never
        // reach the list.
        if (word.size() >= 2 && !digit) words.push_back(word);
        word.clear();
        digit = false;
    }
    return words;
}

// "Ours" holds this language's translations plus the source texts of another catalogue: English
// for "ca", "ca" for any other. Source words of this catalogue that are not in ours are foreign.
// If either catalogue is missing, the result is empty.
std::set<std::string> WordsOnlyTheSourcesUse(std::string_view language) {
    const Catalogue* catalogue = CatalogueOf(language);
    const Catalogue* other = CatalogueOf(language == "ca" ? "en" : "ca");
    if (catalogue == nullptr || other == nullptr) return {};
    std::set<std::string> ours;
    for (const CatalogueEntry& entry : catalogue->entries)
        for (std::string& word : LowerCaseWords(WithoutOptionNames(entry.translation))) ours.insert(std::move(word));
    for (const CatalogueEntry& entry : other->entries)
        for (std::string& word : LowerCaseWords(WithoutOptionNames(entry.source))) ours.insert(std::move(word));
    std::set<std::string> foreign;
    for (const CatalogueEntry& entry : catalogue->entries)
        for (std::string& word : LowerCaseWords(WithoutOptionNames(entry.source)))
            if (!ours.count(word)) foreign.insert(std::move(word));
    return foreign;
}

// Each foreign word not listed in data is added, quoted and preceded by a blank, in text order and
// with repeats.
std::string WordsLeft(std::string_view text, const std::set<std::string>& foreign, const std::set<std::string>& data) {
    std::string left;
    for (const std::string& word : LowerCaseWords(WithoutOptionNames(text)))
        if (foreign.count(word) && !data.count(word)) left += " \"" + word + "\"";
    return left;
}

}  // namespace tap::test
