/*
 * Converts MIDI text bytes to UTF-8, escapes that text for a line of MidiXML, and undoes the
 * escaping. DecodeMidiText runs first on the raw bytes. AppendEscapedMidiXmlText then rewrites
 * markup characters, line breaks, controls and the first letter of each marker word as references.
 * UnescapeMidiXmlText turns entities and numeric references back into UTF-8 through
 * ReferencedCharacter, leaving anything it cannot name as written.
 */
#include "tools/korvexal/MidiXmlText.h"

#include <cstddef>

namespace tap {
namespace {

// Covers all four UTF-8 lengths, since a numeric reference read back may name anything up to
// U+10FFFF: 0x1F600 gives F0 9F 98 80.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsUnwantedControl(std::uint8_t b) { return b < 0x20 && b != '\t' && b != '\n' && b != '\r'; }

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const std::uint8_t b = bytes[i];
        if (b < 0x80) { ++i; continue; }
        std::size_t length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if ((b & 0xE0) == 0xC0) { length = 2; c = b & 0x1F; least = 0x80; }
        else if ((b & 0xF0) == 0xE0) { length = 3; c = b & 0x0F; least = 0x800; }
        else if ((b & 0xF8) == 0xF0) { length = 4; c = b & 0x07; least = 0x10000; }
        else return false;
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (bytes[i + k] & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// Writes code as upper-case hexadecimal without leading zeros, most significant digit first: 0x4E
// gives "&#x4E;" and U+FFFD gives "&#xFFFD;".
void AppendReference(std::string& out, unsigned code) {
    static constexpr char digits[] = "0123456789ABCDEF";
    char buffer[8];
    int n = 0;
    do { buffer[n++] = digits[code % 16]; code /= 16; } while (code != 0);
    out += "&#x";
    while (n > 0) out += buffer[--n];
    out += ';';
}

bool StartsWithMarkerWord(std::string_view rest) {
    for (std::string_view word : MidiXmlMarkerWords) {
        if (rest.starts_with(word)) return true;
    }
    return false;
}

}  // namespace

std::string DecodeMidiText(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    const bool utf8 = IsValidUtf8(bytes);
    for (std::uint8_t b : bytes) {
        if (IsUnwantedControl(b)) AppendUtf8(out, ReplacementCharacter);
        else if (b < 0x80 || utf8) out += static_cast<char>(b);
        else AppendUtf8(out, b);  // Latin-1: the byte is the code point
    }
    return out;
}

void AppendEscapedMidiXmlText(std::string& out, std::string_view text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        // Every upper-case position is tested, so overlapping or adjacent words are each broken:
        // "NoteOn" becomes "&#x4E;oteOn", which the reader no longer matches, and in
        // "MidiFileEvent" both the M and the E are replaced.
        if (b >= 'A' && b <= 'Z' && StartsWithMarkerWord(text.substr(i))) {
            AppendReference(out, b);
            continue;
        }
        switch (b) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"': out += "&quot;"; continue;
            // These come before the check below, so tab, line feed and carriage return keep their
            // own code instead of becoming U+FFFD.
            case '\t': case '\n': case '\r': case 0x7F: AppendReference(out, b); continue;
            default: break;
        }
        if (b < 0x20) {
            AppendReference(out, ReplacementCharacter);
        } else if (b == 0xC2 && i + 1 < n && static_cast<std::uint8_t>(text[i + 1]) >= 0x80 &&
                   static_cast<std::uint8_t>(text[i + 1]) <= 0x9F) {
            // The second byte of C2 80 to C2 9F equals the code point, so C2 85 becomes "&#x85;"
            // and both bytes are consumed.
            AppendReference(out, static_cast<std::uint8_t>(text[i + 1]));  // C1 control
            ++i;
        } else if (b == 0xE2 && i + 2 < n && static_cast<std::uint8_t>(text[i + 1]) == 0x80 &&
                   (static_cast<std::uint8_t>(text[i + 2]) == 0xA8 ||
                    static_cast<std::uint8_t>(text[i + 2]) == 0xA9)) {
            // E2 80 A8 and E2 80 A9 are U+2028 and U+2029: 0x2000 + 0xA8 - 0x80 = 0x2028.
            AppendReference(out, 0x2000u + static_cast<std::uint8_t>(text[i + 2]) - 0x80u);
            i += 2;
        } else {
            // All other bytes, multibyte UTF-8 sequences included, pass through unchanged.
            out += static_cast<char>(b);
        }
    }
}

std::string EscapeMidiXmlText(std::string_view text) {
    std::string out;
    // Reserves a quarter beyond the input for the growth that entities and references bring.
    out.reserve(text.size() + text.size() / 4);
    AppendEscapedMidiXmlText(out, text);
    return out;
}

namespace {

// The character a reference such as "#x41" or "lt" (without & and ;) stands for; 0 if none.
char32_t ReferencedCharacter(std::string_view name) {
    if (name == "amp") return '&';
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    if (name.size() < 2 || name[0] != '#') return 0;
    unsigned base = 10;
    std::size_t i = 1;
    if (name[1] == 'x' || name[1] == 'X') { base = 16; i = 2; }
    // "#" or "#x" with no digits names nothing.
    if (i >= name.size()) return 0;
    char32_t code = 0;
    for (; i < name.size(); ++i) {
        const char ch = name[i];
        unsigned digit = 0;
        if (ch >= '0' && ch <= '9') digit = static_cast<unsigned>(ch - '0');
        else if (base == 16 && ch >= 'a' && ch <= 'f') digit = static_cast<unsigned>(ch - 'a' + 10);
        else if (base == 16 && ch >= 'A' && ch <= 'F') digit = static_cast<unsigned>(ch - 'A' + 10);
        else return 0;
        code = code * base + digit;
        // Checked after each digit, so the value stays small enough that the next multiply cannot
        // overflow. Leading zeros are allowed, as in "#x0041".
        if (code > 0x10FFFF) return 0;
    }
    if (code >= 0xD800 && code <= 0xDFFF) return 0;
    // A result of 0, as from "#0", doubles as "no character", so such a reference stays as
    // written.
    return code;
}

}  // namespace

std::string UnescapeMidiXmlText(std::string_view text) {
    // Longest reference written: "&#x10FFFF;" and its decimal form "&#1114111;", plus leading zeros.
    constexpr std::size_t longestName = 16;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const std::size_t end = text.find(';', i + 1);
            // A name longer than longestName, or an '&' with no later ';', is never looked up.
            if (end != std::string_view::npos && end - i - 1 <= longestName) {
                const char32_t c = ReferencedCharacter(text.substr(i + 1, end - i - 1));
                if (c != 0) {
                    AppendUtf8(out, c);
                    i = end + 1;
                    continue;
                }
            }
        }
        // When no reference is taken, only the '&' is copied and the scan resumes right after it,
        // so "&&amp;" gives "&&".
        out += text[i];
        ++i;
    }
    return out;
}

}  // namespace tap
