#pragma once
// Byte lengths of packed short messages, shared by every writer that turns a packed message
// back into the bytes on a wire or in a file.
#include <cstdint>

namespace tap {

// Number of bytes the message occupies: 3 for most channel messages, 2 for program change and
// channel pressure, 1 for real-time messages; 0 for what is not a complete short message (data
// bytes without status, system exclusive, undefined system common statuses).
constexpr int ShortMessageLength(std::uint32_t message) {
    const std::uint32_t status = message & 0xFFu;
    if (status < 0x80) return 0;
    if (status < 0xC0) return 3;
    if (status < 0xE0) return 2;
    if (status < 0xF0) return 3;
    switch (status) {
    case 0xF1: case 0xF3: return 2;
    case 0xF2: return 3;
    case 0xF6: return 1;
    case 0xF0: case 0xF4: case 0xF5: case 0xF7: return 0;
    default: return 1;  // 0xF8..0xFF
    }
}

constexpr bool IsChannelMessage(std::uint32_t message) {
    const std::uint32_t status = message & 0xFFu;
    return status >= 0x80 && status < 0xF0;
}

}  // namespace tap
