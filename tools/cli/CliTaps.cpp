/*
 * Reads TAPS text into timed MIDI messages: ReadTapFile loads the file within a size limit, then
 * ParseTaps checks each line and appends one event per valid line. Parsing stops at the first bad
 * line and leaves the events parsed before it in the vector. The error names the line's number and
 * its trimmed text.
 */
#include "CliTaps.h"

#include <charconv>
#include <iostream>

#include "CliPerformance.h"
#include "CliPiece.h"
#include "files/InputFile.h"
#include "play/devices/ShortMessage.h"
#include "score/TextLines.h"

namespace tap::cli {
namespace {

// Takes exactly two hex digits, in either case: 'ff' gives 255, while '7' and '0x7F' are refused
// by the length test.
bool ParseHexByte(std::string_view word, std::uint8_t& value) {
    if (word.size() != 2) return false;
    unsigned parsed = 0;
    const auto result = std::from_chars(word.data(), word.data() + 2, parsed, 16);
    // ptr must reach the second character, so '7g' is refused even though '7' parses.
    if (result.ec != std::errc() || result.ptr != word.data() + 2) return false;
    value = static_cast<std::uint8_t>(parsed);
    return true;
}

}  // namespace

bool ParseTaps(std::string_view text, std::vector<TimedMessage>& events, std::string& error) {
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The line has already been trimmed of spaces and tabs at both ends, so an indented '#'
        // still marks a comment.
        if (line.empty() || line.front() == '#') continue;

        const std::vector<std::string_view> words = SplitWords(line);
        // Puts the current line number and the trimmed line into error and returns false, so each
        // check below can return it directly.
        auto fail = [&](std::string why) {
            error = "line " + std::to_string(lines.Number()) + ": " + why + " in '" + std::string(line) + "'";
            return false;
        };
        if (words.size() != 4) return fail("expected TIME SS D1 D2");
        std::int64_t ms = 0;
        const auto time = std::from_chars(words[0].data(), words[0].data() + words[0].size(), ms);
        // Decimal from_chars accepts a leading minus, so ms < 0 refuses negative times; a leading
        // '+' fails to parse, and the ptr test refuses trailing text such as '12ms'.
        if (time.ec != std::errc() || time.ptr != words[0].data() + words[0].size() || ms < 0)
            return fail("the time is not a number of milliseconds");
        if (ms > kMaxTapMs) return fail("the time is more than a day (" + std::to_string(kMaxTapMs) + " ms)");
        std::uint8_t bytes[3] = {};
        for (int i = 0; i < 3; ++i)
            if (!ParseHexByte(words[static_cast<std::size_t>(i) + 1], bytes[i]))
                return fail("a byte is not two hexadecimal digits");
        // The first byte must be a status byte, 80 to FF, and the other two data bytes, 00 to 7F;
        // '90 3C 64' passes and '3C 90 64' is refused here.
        if (bytes[0] < 0x80) return fail("the status byte is below 80");
        if (bytes[1] > 0x7F || bytes[2] > 0x7F) return fail("a data byte is above 7F");
        events.push_back({ms, PackShort(bytes[0], bytes[1], bytes[2])});
    }
    return true;
}

bool ReadTapFile(const std::string& path, std::string_view command, std::vector<TimedMessage>& events) {
    std::string text;
    std::string problem;
    // A read error is printed as ReadWholeFile gives it; a parse error gets the path before its
    // 'line N:' so the file is named.
    if (!ReadWholeFile(path, kMaxTapBytes, "tap file", text, problem)) {
        std::cerr << "tapaccordo-cli " << command << ": " << problem << '\n';
        return false;
    }
    if (!ParseTaps(text, events, problem)) {
        std::cerr << "tapaccordo-cli " << command << ": " << path << ": " << problem << '\n';
        return false;
    }
    return true;
}

}  // namespace tap::cli
