#pragma once
// A performance as a Standard MIDI File: type 0, one track, 1000 ticks per crotchet at 60
// crotchets a minute, so one tick is one millisecond and every message keeps its time to the
// millisecond. Time 0 is the first message kept.
#include <cstdint>
#include <string>
#include <vector>

#include "play/devices/SendRecorder.h"

namespace tap {

inline constexpr std::uint16_t kPerformanceTicksPerCrotchet = 1000;
inline constexpr std::uint32_t kPerformanceTempoUs = 1000000;  // microseconds per crotchet

// The file's bytes. Only channel messages are written: system messages (clock, active sensing,
// reset) have no place in a track, and a reset byte would even read as a meta event there.
std::vector<std::uint8_t> PerformanceMidiBytes(const std::vector<RecordedMessage>& messages);

// Saves the performance at path whole or not at all (see AtomicFile). False with the path and
// the reason in error on failure.
bool SavePerformanceMidi(const std::string& path, const std::vector<RecordedMessage>& messages, std::string& error);

}  // namespace tap
