// Writes the text catalogues (Qt's .ts files) as a C++ source of constant tables, for the parts
// of the program that do without the toolkit:
//   tapaccordo-catalogue-table OUT.cpp LANGUAGE=IN.ts ...
// Run at build time; reads the files it is given and nothing else.
#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the parser has seen of one file: each message's source and finished translation.
struct TsReading {
    // Source to translation for each message kept so far; a later message with the same source
    // replaces the earlier one.
    std::map<std::string, std::string> entries;
    // Cleared at every start and end tag, so it holds only the character data since the last tag.
    std::string text;  // of the element being read
    std::string source;
    std::string translation;
    // Set by Start when the translation tag carries a type attribute, whatever that attribute's
    // value.
    bool unfinished = false;
};

// Clearing text here drops the whitespace between tags before an element's own text is gathered.
void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& reading = *static_cast<TsReading*>(data);
    reading.text.clear();
    if (std::string(name) == "translation") {
        reading.unfinished = false;
        // Expat passes attributes as name, value pairs ending in a null pointer, so stepping by
        // two visits the names only.
        for (int i = 0; attributes[i] != nullptr; i += 2)
            if (std::string(attributes[i]) == "type") reading.unfinished = true;  // unfinished, vanished, obsolete
    }
}

void XMLCALL End(void* data, const XML_Char* name) {
    auto& reading = *static_cast<TsReading*>(data);
    const std::string element(name);
    if (element == "source") reading.source = reading.text;
    // An unfinished translation counts as empty, so the message end below drops it.
    if (element == "translation") reading.translation = reading.unfinished ? std::string() : reading.text;
    if (element == "message") {
        // Messages without a usable translation are left out; both fields are then cleared so the
        // next message starts empty.
        if (!reading.translation.empty()) reading.entries[reading.source] = reading.translation;
        reading.source.clear();
        reading.translation.clear();
    }
    reading.text.clear();
}

void XMLCALL Characters(void* data, const XML_Char* text, int length) {
    // Expat may hand one element's text over in several pieces, so they are appended.
    static_cast<TsReading*>(data)->text.append(text, static_cast<std::size_t>(length));
}

// Reads the whole file, parses it in one final call, and returns false on a failed open or a parse
// error, the latter reported as path:line: message.
bool ReadTs(const std::string& path, std::map<std::string, std::string>& entries) {
    std::ifstream in(path, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream buffer directly, so this catches a failed open (failbit
    // without eofbit).
    if (!in.good() && !in.eof()) return false;
    TsReading reading;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, Start, End);
    XML_SetCharacterDataHandler(parser, Characters);
    const bool parsed = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    if (!parsed)
        std::cerr << path << ":" << XML_GetCurrentLineNumber(parser) << ": " << XML_ErrorString(XML_GetErrorCode(parser))
                  << '\n';
    XML_ParserFree(parser);
    // The entries are handed over even when parsing failed; main stops on false, so they go unused
    // then.
    entries = std::move(reading.entries);
    return parsed;
}

// text as a C++ string literal: octal escapes (which end after three digits) for anything but
// printable ASCII; UTF-8 bytes escaped too, so the source's encoding never matters.
std::string Literal(const std::string& text) {
    // For example a"?"b becomes "a\"\077\"b", and the UTF-8 bytes 0xC3 0xA9 become \303\251;
    // escaping '?' keeps two question marks from forming a trigraph.
    std::string literal = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            literal += static_cast<char>(c);
        } else {
            char escaped[5];
            // Five bytes hold the backslash, three digits and the terminator; a byte is at most
            // 377 in octal, so three digits always suffice, and a digit that follows, as in \3031,
            // stays a character of its own.
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            literal += escaped;
        }
    }
    return literal + "\"";
}

bool HasPlaceholder(const std::string& text) {
    // The bound keeps text[at + 1] in range; "Bar %1" counts, while "50%" and "%0" do not.
    for (std::size_t at = 0; at + 1 < text.size(); ++at)
        if (text[at] == '%' && text[at + 1] >= '1' && text[at + 1] <= '9') return true;
    return false;
}

}  // namespace

// Builds the whole source in memory and opens OUT.cpp only after every catalogue was read, so a
// bad argument (exit 2) or an unreadable catalogue (exit 1) leaves any earlier output as it was.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tapaccordo-catalogue-table OUT.cpp LANGUAGE=IN.ts ...\n";
        return 2;
    }
    std::ostringstream out;
    out << "// Made by tapaccordo-catalogue-table from the text catalogues; not edited by hand.\n"
           "#include <array>\n\n#include \"language/Catalogue.h\"\n\nnamespace tap {\nnamespace {\n\n";
    std::vector<std::string> languages;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::cerr << "tapaccordo-catalogue-table: " << argument << " is not LANGUAGE=IN.ts\n";
            return 2;
        }
        const std::string language = argument.substr(0, equals);
        std::map<std::string, std::string> entries;  // sorted by source, byte by byte
        if (!ReadTs(argument.substr(equals + 1), entries)) return 1;
        std::vector<std::string> patterns;
        // Each language's entries and patterns become kEntries_ and kPatterns_ arrays named with
        // the language text exactly as given.
        out << "constexpr std::array<CatalogueEntry, " << entries.size() << "> kEntries_" << language << "{{\n";
        for (const auto& [source, translation] : entries) {
            out << "    {" << Literal(source) << ", " << Literal(translation) << "},\n";
            // Placeholder sources are collected in the map's byte order.
            if (HasPlaceholder(source)) patterns.push_back(source);
        }
        out << "}};\n";
        // Longest first, ties kept in byte order: "Bar %1 of %2" comes before "Bar %1".
        std::stable_sort(patterns.begin(), patterns.end(),
                         [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        out << "constexpr std::array<std::string_view, " << patterns.size() << "> kPatterns_" << language << "{\n";
        for (const std::string& pattern : patterns) out << "    " << Literal(pattern) << ",\n";
        out << "};\n\n";
        languages.push_back(language);
    }
    out << "constexpr std::array<Catalogue, " << languages.size() << "> kCatalogues{{\n";
    for (const std::string& language : languages)
        out << "    {\"" << language << "\", kEntries_" << language << ", kPatterns_" << language << "},\n";
    out << "}};\n\n}  // namespace\n\n"
           "const Catalogue* CatalogueOf(std::string_view language) {\n"
           "    for (const Catalogue& catalogue : kCatalogues)\n"
           "        if (catalogue.language == language) return &catalogue;\n"
           "    return nullptr;\n}\n\n}  // namespace tap\n";
    // Truncating replaces any earlier output; the exit status is 1 if writing failed.
    std::ofstream written(argv[1], std::ios::binary | std::ios::trunc);
    written << out.str();
    return written.good() ? 0 : 1;
}
