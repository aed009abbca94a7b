#pragma once
// The program's texts in other words: the text catalogues (app/window/translations/*.ts) as
// tables compiled into the program, without the toolkit, and a text put into a catalogue's
// words. The window looks its words up through the toolkit's translator and the command-line
// tool through these tables; both put a text together the same way (InLanguage). A text is
// looked up whole, else line by line; a line the catalogue does not hold may match a pattern
// (a source with %1, %2 ... standing for the numbers and names a message is composed around,
// each of which is put in the catalogue's words in turn), else have the known fragments of
// composed messages put in the catalogue's words. Any thread: the tables are constant.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tap {

struct CatalogueEntry {
    std::string_view source;       // as the program writes it
    std::string_view translation;  // as the person reads it
};

struct Catalogue {
    std::string_view language;                  // "en", "ca"
    std::span<const CatalogueEntry> entries;    // sorted by source, byte by byte
    std::span<const std::string_view> patterns;  // the sources with %1 .. %9, longest first
};

// The catalogue of language ("en", "ca"); nullptr for any other (the texts as written).
const Catalogue* CatalogueOf(std::string_view language);

// The catalogue's words for source exactly; nothing when it has none.
std::optional<std::string_view> WordsOf(const Catalogue& catalogue, std::string_view source);

// Looks one source up: the translation, or nothing.
using LookUpWords = std::function<std::optional<std::string>(std::string_view source)>;

// text in the words lookUp gives, patterns naming the sources that hold %1 .. %9 (see above).
// Line ends ("\r\n" or "\n") are kept as they are.
std::string InLanguage(std::string_view text, const LookUpWords& lookUp, std::span<const std::string_view> patterns);

// text in catalogue's words; text itself without a catalogue.
std::string InLanguage(std::string_view text, const Catalogue* catalogue);

}  // namespace tap
