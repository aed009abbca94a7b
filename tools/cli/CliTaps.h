#pragma once
// The TAPS files of the subcommands that play or show a tapping: one incoming MIDI message a
// line, "TIME SS D1 D2" (milliseconds in decimal, bytes as two hexadecimal digits).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tap::cli {

// One incoming message of a TAPS file, or one message sent to the output.
struct TimedMessage {
    std::int64_t ms;
    std::uint32_t message;
};

// Blank lines and lines starting with "#" are skipped; times run from 0 to a day. False with
// "line N: why" on the first line that is not an event.
bool ParseTaps(std::string_view text, std::vector<TimedMessage>& events, std::string& error);

// Reads and parses the TAPS file at path; false, with the reason on stderr after
// "tapaccordo-cli COMMAND: ", when it cannot be read or holds a line that is not an event.
bool ReadTapFile(const std::string& path, std::string_view command, std::vector<TimedMessage>& events);

}  // namespace tap::cli
