/*
 * Reads and writes parts of MidiXML event lines with plain string searches rather than an XML
 * parser. The finders locate an attribute name such as kMidiXmlTicks or kMidiXmlData and take the
 * value up to the next double quote; data bytes are read as hex pairs at kMidiXmlDataByteStride
 * apart. Event text goes out through AppendEscapedMidiXmlText, which keeps it on one line and free
 * of quotes, angle brackets and capitals that begin marker words. It comes back through Unescape,
 * either exact or with control characters blanked for display.
 */
#include "formats/MidiXmlFormat.h"

#include <algorithm>
#include <cstdint>


namespace tap {
namespace {

constexpr std::size_t kTicksValueOffset = kMidiXmlTicks.size() + kMidiXmlValueStart.size();
constexpr std::size_t kDataValueOffset = kMidiXmlData.size() + kMidiXmlValueStart.size();
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Gives 0 to 15 for a hex digit of either case and -1 otherwise, which callers take as the end of
// a number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// UTF-8 by range: 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A value from start to the next double quote, or to the end of the line without a carriage
// return there.
std::string_view QuotedValue(std::string_view line, std::size_t start) {
    const auto end = line.find('"', start);
    std::string_view value = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Without a closing quote the value runs to the line's end, so a CR left there by the line end
    // is dropped.
    if (end == std::string_view::npos && !value.empty() && value.back() == '\r') value.remove_suffix(1);
    return value;
}

// ---- escaping ----

void AppendReference(std::string& out, unsigned code) {
    static constexpr char digits[] = "0123456789ABCDEF";
    char buffer[8];
    int n = 0;
    // Digits are made least significant first and written out in reverse, in upper case: 0x2028
    // gives "&#x2028;" and 9 gives "&#x9;".
    do { buffer[n++] = digits[code % 16]; code /= 16; } while (code != 0);
    out += "&#x";
    while (n > 0) out += buffer[--n];
    out += ';';
}

bool StartsWithMarkerWord(std::string_view rest) {
    for (std::string_view word : kMidiXmlMarkerWords) {
        if (rest.starts_with(word)) return true;
    }
    return false;
}

// ---- unescaping ----

// The character a numeric reference body ("#60", "#x3C") stands for; false when malformed.
bool NumericReference(std::string_view body, char32_t& code) {
    if (body.size() < 2 || body[0] != '#') return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // At most 8 digits keeps value within 32 bits: 8 hex digits top out at 0xFFFFFFFF, 8 decimal
    // digits at 99999999.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0) return false;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    // Zero, surrogates and values beyond U+10FFFF are malformed, so Unescape leaves them as
    // literal text.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    code = value;
    return true;
}

std::string Unescape(std::string_view text, bool blankControls) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const auto end = text.find(';', i + 1);
            // The body is at most 11 characters, enough for "#x" and 8 digits; an "&" with no ";"
            // in reach, or an unknown name such as "&foo;", is copied as it is.
            if (end != std::string_view::npos && end - i <= 12) {
                const std::string_view body = text.substr(i + 1, end - i - 1);
                char named = 0;
                if (body == "lt") named = '<';
                else if (body == "gt") named = '>';
                else if (body == "amp") named = '&';
                else if (body == "quot") named = '"';
                else if (body == "apos") named = '\'';
                if (named != 0) {
                    out += named;
                    i = end;
                    continue;
                }
                char32_t code = 0;
                if (NumericReference(body, code)) {
                    // For display, control characters become a blank: "&#x9;" shows as a space but
                    // unescapes to a tab.
                    if (blankControls && (code < 0x20 || code == 0x7F)) out += ' ';
                    else AppendUtf8(out, code);
                    i = end;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

void MidiXmlNoteMarkers(std::string_view line, bool& noteOn, bool& noteOff) {
    // Both markers begin with the same word: one search finds every candidate of either.
    constexpr std::string_view note = kMidiXmlNoteOn.substr(0, 4);
    static_assert(kMidiXmlNoteOff.starts_with(note));
    constexpr std::string_view on = kMidiXmlNoteOn.substr(note.size());
    constexpr std::string_view off = kMidiXmlNoteOff.substr(note.size());
    for (auto at = line.find(note); at != std::string_view::npos && !(noteOn && noteOff);
         at = line.find(note, at + 1)) {
        const std::string_view rest = line.substr(at + note.size());
        if (rest.starts_with(on)) noteOn = true;
        else if (rest.starts_with(off)) noteOff = true;
    }
}

std::optional<std::string_view> MidiXmlTicksText(std::string_view line) {
    const auto at = line.find(kMidiXmlTicks);
    if (at == std::string_view::npos) return std::nullopt;
    // std::min keeps the start inside the line, so a line that ends right after the name gives an
    // empty value rather than a substr exception.
    return QuotedValue(line, std::min(at + kTicksValueOffset, line.size()));
}

std::optional<std::string_view> MidiXmlDataText(std::string_view line) {
    const auto at = line.find(kMidiXmlData);
    if (at == std::string_view::npos) return std::nullopt;
    return QuotedValue(line, std::min(at + kDataValueOffset, line.size()));
}

// Each byte must be two hex digits, followed by a blank only when another byte follows; an empty
// row passes.
bool IsMidiXmlByteRow(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += kMidiXmlDataByteStride) {
        if (at + 2 > bytes.size() || HexDigit(bytes[at]) < 0 || HexDigit(bytes[at + 1]) < 0) return false;
        if (at + 2 < bytes.size() && bytes[at + 2] != ' ') return false;
        if (at + 3 == bytes.size()) return false;  // a blank that leads to no byte
    }
    return true;
}

std::optional<std::string_view> MidiXmlChannelText(std::string_view line) {
    const auto at = line.find(kMidiXmlChannel);
    if (at == std::string_view::npos) return std::nullopt;
    // No clamp is needed here: find places the whole name inside the line, so the start is at most
    // its size.
    return QuotedValue(line, at + kMidiXmlChannel.size());
}

int MidiXmlDataByte(std::string_view line, int k) { return MidiXmlDataByteAt(line, line.find(kMidiXmlData), k); }

// k counts from 1; taking dataAt lets a caller search for the data once and read several bytes.
// Missing data or a k past the line gives 0, and reading stops at the first character that is not
// hex, so a lone "A" gives 10.
int MidiXmlDataByteAt(std::string_view line, std::size_t dataAt, int k) {
    if (dataAt == std::string_view::npos) return 0;
    const std::size_t from = dataAt + kDataValueOffset + kMidiXmlDataByteStride * static_cast<std::size_t>(k - 1);
    if (from >= line.size()) return 0;
    int value = 0;
    for (char c : line.substr(from, 2)) {
        const int d = HexDigit(c);
        if (d < 0) break;
        value = value * 16 + d;
    }
    return value;
}

// The text is still escaped: empty when there is no text start, and running to the line's end when
// the closing part is missing.
std::string_view MidiXmlRawEventText(std::string_view line) {
    const auto open = line.find(kMidiXmlTextStart);
    if (open == std::string_view::npos) return {};
    const auto from = open + kMidiXmlTextStart.size();
    const auto close = line.find(kMidiXmlTextEnd, from);
    return line.substr(from, close == std::string_view::npos ? std::string_view::npos : close - from);
}

std::string MidiXmlEventText(std::string_view line) { return ShownMidiXmlText(MidiXmlRawEventText(line)); }

void AppendEscapedMidiXmlText(std::string& out, std::string_view text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        // A capital that begins one of kMidiXmlMarkerWords goes out as a reference, so the escaped
        // text never holds that word as written.
        if (b >= 'A' && b <= 'Z' && StartsWithMarkerWord(text.substr(i))) {
            AppendReference(out, b);
            continue;
        }
        switch (b) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"': out += "&quot;"; continue;
            // Tab, LF, CR and DEL become references so that the event stays on one line.
            case '\t': case '\n': case '\r': case 0x7F: AppendReference(out, b); continue;
            default: break;
        }
        if (b < 0x20) {
            // Other C0 controls are not kept: each becomes a reference to U+FFFD.
            AppendReference(out, kReplacementCharacter);
        } else if (b == 0xC2 && i + 1 < n && static_cast<std::uint8_t>(text[i + 1]) >= 0x80 &&
                   static_cast<std::uint8_t>(text[i + 1]) <= 0x9F) {
            // UTF-8 C2 80 to C2 9F is U+0080 to U+009F, so the second byte is the code point: C2
            // 85 gives "&#x85;".
            AppendReference(out, static_cast<std::uint8_t>(text[i + 1]));  // C1 control
            ++i;
        } else if (b == 0xE2 && i + 2 < n && static_cast<std::uint8_t>(text[i + 1]) == 0x80 &&
                   (static_cast<std::uint8_t>(text[i + 2]) == 0xA8 ||
                    static_cast<std::uint8_t>(text[i + 2]) == 0xA9)) {
            // E2 80 A8 and E2 80 A9 encode U+2028 and U+2029: 0x2000 + 0xA8 - 0x80 = 0x2028.
            AppendReference(out, 0x2000u + static_cast<std::uint8_t>(text[i + 2]) - 0x80u);
            i += 2;
        } else {
            out += static_cast<char>(b);
        }
    }
}

std::string EscapeMidiXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    AppendEscapedMidiXmlText(out, text);
    return out;
}

std::string UnescapeMidiXmlText(std::string_view text) { return Unescape(text, false); }

// The same as UnescapeMidiXmlText but with controls blanked, for text shown to the person.
std::string ShownMidiXmlText(std::string_view text) { return Unescape(text, true); }

}  // namespace tap
