#pragma once
// A compressed MusicXML file made in the test: a ZIP archive holding one stored (uncompressed)
// member, which the normaliser unpacks like any other.
#include <array>
#include <cstdint>
#include <string>

namespace tap::test {

inline std::uint32_t Crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline std::string StoredMxl(const std::string& memberName, const std::string& score) {
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    const auto size = static_cast<std::uint32_t>(score.size());
    const auto nameSize = static_cast<std::uint32_t>(memberName.size());
    // version, flags, method 0 (stored), time, date, crc, sizes, name length, extra length
    const std::string common = le(20, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0x21, 2) + le(Crc32(score), 4) +
                               le(size, 4) + le(size, 4) + le(nameSize, 2) + le(0, 2);
    const std::string local = le(0x04034b50, 4) + common + memberName + score;
    const std::string central = le(0x02014b50, 4) + le(20, 2) + common + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) +
                                le(0, 4) + memberName;
    return local + central + le(0x06054b50, 4) + le(0, 2) + le(0, 2) + le(1, 2) + le(1, 2) +
           le(static_cast<std::uint32_t>(central.size()), 4) + le(static_cast<std::uint32_t>(local.size()), 4) +
           le(0, 2);
}

}  // namespace tap::test
