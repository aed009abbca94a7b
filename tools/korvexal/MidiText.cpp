/*
 * Turns the raw bytes of a MIDI text event into UTF-8. The whole span is checked once for strict
 * UTF-8, then each byte is copied, widened from Latin-1 or replaced. So one stray byte makes every
 * non-ASCII byte of that event read as Latin-1.
 */
#include "tools/korvexal/MidiText.h"

#include <cstddef>

namespace tap {
namespace {

// Writes at most three bytes. Here it is only given U+FFFD and single bytes, all below U+10000.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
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
        // A lead byte too close to the end, such as a lone 0xE9 as the last byte, fails here
        // rather than reading past the span.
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

}  // namespace

std::string DecodeMidiText(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    const bool utf8 = IsValidUtf8(bytes);
    for (std::uint8_t b : bytes) {
        // This runs before the UTF-8 choice, so a control byte is replaced even in valid UTF-8:
        // 0x07 gives EF BF BD. A Latin-1 0xE9 becomes C3 A9.
        if (IsUnwantedControl(b)) AppendUtf8(out, ReplacementCharacter);
        else if (b < 0x80 || utf8) out += static_cast<char>(b);
        else AppendUtf8(out, b);  // Latin-1: the byte is the code point
    }
    return out;
}

}  // namespace tap
