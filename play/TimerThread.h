#pragma once
// What the program's timer threads (listening, accompaniment) share: the monotonic clock they
// run on, a sleep to a moment on it, and real-time priority where the system grants it.
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <cerrno>
#include <cstdint>

namespace tap {

inline constexpr std::int64_t kNsPerSecond = 1000000000;
// The longest single sleep of a timer thread: a request to stop is seen within it.
inline constexpr std::int64_t kLongestSleepNs = 10000000;

// The same clock as std::chrono::steady_clock on Linux, so taps stamped with either compare.
inline std::int64_t MonotonicNs() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

inline void SleepUntil(std::int64_t ns) noexcept {
    timespec at{};
    at.tv_sec = static_cast<time_t>(ns / kNsPerSecond);
    at.tv_nsec = static_cast<long>(ns % kNsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

// Real-time scheduling needs a privilege most desktops do not give; without it the thread runs
// at normal priority, quietly.
inline void RaiseTimerPriority() noexcept {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

}  // namespace tap
