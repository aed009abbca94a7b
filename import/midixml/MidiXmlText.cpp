/*
 * Reads the fields of single MidiXML lines by fixed offsets from marker words, and turns escaped
 * element text into plain UTF-8. TicksField and DataByteAt take numbers at set distances after
 * "Ticks" and "Data". EventText cuts the text between tags and hands it to UnescapeXmlText, which
 * resolves named references itself and numeric ones through NumericReference and AppendUtf8.
 */
#include "import/midixml/MidiXmlText.h"

#include <string>

#include "score/NumberText.h"

namespace tap {
namespace {

// Value of one hexadecimal digit; -1 for any other character, which callers treat as the end of
// the digits or as a malformed reference.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    // Codes below 0x20 and 0x7F come out as one blank, so a name read from a reference cannot
    // break a report line.
    if (code < 0x20 || code == 0x7F) {
        out += ' ';
    } else if (code < 0x80) {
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

// The character a numeric reference body ("#60", "#x3C") stands for; false when malformed.
bool NumericReference(std::string_view body, std::uint32_t& code) {
    if (body.size() < 2 || body[0] != '#') return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // More than 8 digits is refused before the loop, so the value can overflow only past
    // 0x10FFFF's range checks in the hex case.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0) return false;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    // Zero, code points past 0x10FFFF and the surrogate range 0xD800..0xDFFF are refused, and the
    // reference stays as written.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    code = value;
    return true;
}

}  // namespace

double TicksField(std::string_view line) {
    const auto at = line.find("Ticks");
    if (at == std::string_view::npos || at + 7 > line.size()) return 0;
    return LeadingNumber(line.substr(at + 7));
}

int DataByte(std::string_view line, int k) { return DataByteAt(line, line.find("Data"), k); }

int DataByteAt(std::string_view line, std::size_t at, int k) {
    if (at == std::string_view::npos) return 0;
    // Bytes sit 3 characters apart after the 6 of the marker and its following characters: with
    // "Data" at 10, byte 1 starts at 16 and byte 2 at 19.
    const std::size_t from = at + 6 + 3 * static_cast<std::size_t>(k - 1);
    if (from >= line.size()) return 0;
    const std::string_view pair = line.substr(from, 2);
    int value = 0;
    for (char c : pair) {
        const int d = HexDigit(c);
        // Stops at the first non-hexadecimal character, so "3 " reads as 3 and "  " as 0.
        if (d < 0) break;
        value = value * 16 + d;
    }
    return value;
}

std::string EventText(std::string_view line) {
    const auto open = line.find('>');
    if (open == std::string_view::npos) return {};
    // The closing tag is searched for only after the first '>', so a '<' before it cannot end the
    // text.
    const auto close = line.find("</", open + 1);
    const std::string_view raw =
        line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    return UnescapeXmlText(raw);
}

std::string UnescapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const auto end = text.find(';', i + 1);
            // A ';' more than 12 characters on does not end a reference, and the '&' is then kept
            // as a plain character.
            if (end != std::string_view::npos && end - i <= 12) {
                const std::string_view body = text.substr(i + 1, end - i - 1);
                std::uint32_t code = 0;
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
                if (NumericReference(body, code)) {
                    AppendUtf8(out, code);
                    i = end;
                    continue;
                }
            }
        }
        // Reached for every ordinary character and for an '&' whose reference could not be
        // resolved.
        out += text[i];
    }
    return out;
}

}  // namespace tap
