// The worst wait of the engine's send at an RtMidi output while a timer thread sends through the
// same port. Both pass OneSenderAtATime, as RtOutput's sends do; the section stands in for the
// library's send, one write() of three bytes to a pipe a reader drains (the ALSA sequencer's send
// is one write() to its device). The timer thread sends without pause, the worst case (a real
// accompaniment sends a chord, then sleeps to its next note); with --chords it sends four notes
// and sleeps 1 ms, as the accompaniment does.
//
//   send_gate_bench [--sends N] [--chords]    prints the engine's waits: median, 99th percentile, maximum
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "play/devices/OneSenderAtATime.h"

namespace {

using Clock = std::chrono::steady_clock;

void Send(int fd) noexcept {
    const unsigned char bytes[3] = {0x90, 60, 100};
    if (write(fd, bytes, sizeof bytes) < 0) std::abort();
}

double Micro(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    int sends = 20000;
    bool chords = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--chords") == 0) chords = true;
        if (i + 1 < argc && std::strcmp(argv[i], "--sends") == 0) sends = std::max(1, std::atoi(argv[i + 1]));
    }

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    std::atomic<bool> running{true};
    std::thread reader([&] {
        unsigned char buffer[4096];
        while (read(pipeEnds[0], buffer, sizeof buffer) > 0) {
        }
    });

    tap::OneSenderAtATime gate;
    std::atomic<long> timerSends{0};
    std::thread timer([&] {
        while (running.load(std::memory_order_relaxed)) {
            gate.Pass([&]() noexcept { Send(pipeEnds[1]); });
            const long sent = timerSends.fetch_add(1, std::memory_order_relaxed) + 1;
            if (chords && sent % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    std::vector<double> waits;
    waits.reserve(static_cast<std::size_t>(sends));
    for (int i = 0; i < sends; ++i) {
        const Clock::time_point asked = Clock::now();
        Clock::time_point inside;
        gate.Pass([&]() noexcept {
            inside = Clock::now();
            Send(pipeEnds[1]);
        });
        waits.push_back(Micro(inside - asked));
        // The engine sends a key's chord, then waits for the next key.
        if (i % 4 == 3) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    running = false;
    timer.join();
    close(pipeEnds[1]);
    reader.join();
    close(pipeEnds[0]);

    std::sort(waits.begin(), waits.end());
    const auto at = [&](double q) { return waits[static_cast<std::size_t>(q * static_cast<double>(waits.size() - 1))]; };
    std::printf("engine sends %d, timer sends %ld at once\n", sends, timerSends.load());
    std::printf("engine's wait at the gate: median %.2f us, p99 %.2f us, max %.2f us\n", at(0.5), at(0.99),
                waits.back());
    return 0;
}
