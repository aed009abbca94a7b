#pragma once
// A JACK client with one audio input, standing in for a listener: the frame at which the first
// sample at least as loud as a threshold arrives after it is armed, and how many cycles in a row
// have been quiet. Used by the built-in synthesizer's round-trip test and the key-to-sound
// benchmark; not part of the program.
#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace tap::test {

class JackEar {
public:
    JackEar(const char* name, float loudEnough);
    ~JackEar();
    JackEar(const JackEar&) = delete;
    JackEar& operator=(const JackEar&) = delete;

    bool Ok() const { return client_ != nullptr; }
    jack_client_t* Client() const { return client_; }

    // Listens to `source` alone.
    bool Hear(const std::string& source);
    // True once four cycles in a row had nothing loud enough.
    bool WaitQuiet(std::chrono::milliseconds timeout) const;
    void Arm();
    // The absolute frame of the first loud sample since Arm; 0 when none came in time.
    std::uint64_t WaitHeard(std::chrono::milliseconds timeout) const;

private:
    static int Process(jack_nframes_t frames, void* arg) noexcept;

    const float loudEnough_;
    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    std::atomic<bool> armed_{false};
    std::atomic<std::uint64_t> heardAt_{0};
    std::atomic<int> quietCycles_{0};
};

}  // namespace tap::test
