#include "play/record/StandardMidiFile.h"

#include "files/AtomicFile.h"
#include "play/devices/ShortMessage.h"

namespace tap {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

// Variable-length quantity: 7 bits a byte, most significant first, high bit set on all but the
// last. Four bytes at most, so larger values are cut to the largest that fits.
void PutVariable(std::vector<std::uint8_t>& out, std::uint64_t value) {
    if (value > 0x0FFFFFFF) value = 0x0FFFFFFF;
    std::uint8_t bytes[4];
    int count = 0;
    do {
        bytes[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<std::uint8_t>(bytes[--count] | 0x80));
    out.push_back(bytes[0]);
}

}  // namespace

std::vector<std::uint8_t> PerformanceMidiBytes(const std::vector<RecordedMessage>& messages) {
    std::vector<std::uint8_t> track;
    // Tempo, then the track's name, both at time 0.
    track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
    track.push_back(static_cast<std::uint8_t>(kPerformanceTempoUs >> 16));
    track.push_back(static_cast<std::uint8_t>(kPerformanceTempoUs >> 8));
    track.push_back(static_cast<std::uint8_t>(kPerformanceTempoUs));
    static constexpr char kName[] = "Tapaccordo performance";
    track.insert(track.end(), {0x00, 0xFF, 0x03, static_cast<std::uint8_t>(sizeof kName - 1)});
    track.insert(track.end(), kName, kName + sizeof kName - 1);

    bool haveOrigin = false;
    std::int64_t originNs = 0;
    std::uint64_t lastTick = 0;
    for (const RecordedMessage& recorded : messages) {
        if (!IsChannelMessage(recorded.message)) continue;
        if (!haveOrigin) {
            originNs = recorded.timeNs;
            haveOrigin = true;
        }
        // Ticks from the origin rounded to the nearest millisecond; rounding the absolute time
        // (not each gap) keeps errors from adding up over a long performance.
        const std::int64_t sinceNs = recorded.timeNs > originNs ? recorded.timeNs - originNs : 0;
        std::uint64_t tick = (static_cast<std::uint64_t>(sinceNs) + 500000) / 1000000;
        if (tick < lastTick) tick = lastTick;
        PutVariable(track, tick - lastTick);
        lastTick = tick;
        const int length = ShortMessageLength(recorded.message);
        for (int b = 0; b < length; ++b) {
            std::uint8_t byte = static_cast<std::uint8_t>(recorded.message >> (8 * b));
            if (b > 0) byte &= 0x7F;  // a stray high bit in a data byte would read as a status
            track.push_back(byte);
        }
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
    Put32(file, 6);
    Put16(file, 0);  // one track holding every channel
    Put16(file, 1);
    Put16(file, kPerformanceTicksPerCrotchet);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    Put32(file, static_cast<std::uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

bool SavePerformanceMidi(const std::string& path, const std::vector<RecordedMessage>& messages, std::string& error) {
    const std::vector<std::uint8_t> bytes = PerformanceMidiBytes(messages);
    AtomicWriteError failure;
    if (WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), failure))
        return true;
    error = path + ": " + failure.reason;
    return false;
}

}  // namespace tap
