// Every source of a catalogue is a text the program writes: each word of it stands in the
// program's own code (tests aside), so that an entry misspelt, or left behind when its text
// changed, is found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "language/Catalogue.h"

namespace tap {
namespace {

namespace fs = std::filesystem;

// The words of the program's code (its sources outside the tests): runs of letters and digits,
// the bytes of UTF-8 letters among them.
std::set<std::string> WordsOfTheCode() {
    std::set<std::string> words;
    const fs::path root = TAPACCORDO_SOURCE_DIR;
    for (const char* folder : {"app", "commands", "files", "formats", "import", "language", "play", "program",
                               "score", "tools", "view", "voices"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string word;
            bool escaped = false;  // the letter after a backslash ends a word: "\r\nYou"
            for (const char c : code + ' ') {
                const auto byte = static_cast<unsigned char>(c);
                if ((std::isalnum(byte) || byte >= 0x80) && !escaped) {
                    word += c;
                } else if (!word.empty()) {
                    words.insert(word);
                    word.clear();
                }
                escaped = c == '\\' && !escaped;
            }
        }
    }
    return words;
}

TEST(CatalogueSources, EveryWordOfEverySourceIsInTheProgramsCode) {
    const std::set<std::string> code = WordsOfTheCode();
    ASSERT_TRUE(code.count("InLanguage")) << "the code was not found at " << TAPACCORDO_SOURCE_DIR;
    for (const char* language : {"en", "ca"}) {
        const Catalogue* catalogue = CatalogueOf(language);
        ASSERT_NE(catalogue, nullptr) << language;
        for (const CatalogueEntry& entry : catalogue->entries) {
            std::string word;
            for (const char c : std::string(entry.source) + ' ') {
                const auto byte = static_cast<unsigned char>(c);
                if (std::isalnum(byte) || byte >= 0x80) {
                    word += c;
                    continue;
                }
                const bool placeholder = word.size() == 1 && std::isdigit(static_cast<unsigned char>(word[0]));
                if (!word.empty() && !placeholder) {
                    EXPECT_TRUE(code.count(word)) << language << ": \"" << word << "\" of \"" << entry.source << "\"";
                }
                word.clear();
            }
        }
    }
}

}  // namespace
}  // namespace tap
