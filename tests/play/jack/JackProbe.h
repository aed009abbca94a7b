#pragma once
// A JACK client standing in for a keyboard (its output port) and a synthesiser (its input
// port): it sends messages at chosen frame offsets and keeps what arrives with the absolute
// frame and the server's clock of its cycle. Used by the round-trip tests and the latency
// benchmark; not part of the program.
#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "play/devices/MessageQueue.h"

namespace tap::test {

struct ProbeEvent {
    std::uint32_t message;
    std::uint64_t frame;  // absolute: the cycle's first frame plus the offset within it
    std::uint64_t usecs;  // the server's clock when this client's cycle ran
};

class JackProbe {
public:
    explicit JackProbe(const std::string& name);
    ~JackProbe();
    JackProbe(const JackProbe&) = delete;
    JackProbe& operator=(const JackProbe&) = delete;

    bool Ok() const { return client_ != nullptr; }
    jack_client_t* Client() const { return client_; }
    std::string OutName() const;  // "name:out"
    std::string InName() const;   // "name:in"
    jack_nframes_t SampleRate() const;

    // Sent in this client's next cycle, each at its frame offset (offsets ascending, below the
    // period). Offsets above 255 are not supported.
    void Send(std::uint32_t message, std::uint32_t frameOffset = 0);

    // What this client sent and received, in order; Sent() holds the frame each event left at.
    std::vector<ProbeEvent> Sent() const;
    std::vector<ProbeEvent> Received() const;
    std::size_t ReceivedCount() const { return received_.load(std::memory_order_acquire); }
    void Clear();  // only while nothing is in flight

    // Waits until count events have arrived or the timeout has passed; true when they arrived.
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const;

    // Cycles the server reported as late (xruns) since this client was opened: a busy machine
    // can make the server drop a cycle, and with it the MIDI of that cycle.
    int Xruns() const { return xruns_.load(std::memory_order_relaxed); }

    // True when a JACK server is running (none is started for the question).
    static bool ServerRunning();

private:
    static int Process(jack_nframes_t frames, void* arg) noexcept;

    static constexpr std::size_t kMaxEvents = 1 << 16;
    jack_client_t* client_ = nullptr;
    jack_port_t* out_ = nullptr;
    jack_port_t* in_ = nullptr;
    MessageQueue<4096> toSend_;
    std::vector<ProbeEvent> sentLog_ = std::vector<ProbeEvent>(kMaxEvents);
    std::vector<ProbeEvent> receivedLog_ = std::vector<ProbeEvent>(kMaxEvents);
    std::atomic<std::size_t> sent_{0};
    std::atomic<std::size_t> received_{0};
    std::atomic<int> xruns_{0};
};

}  // namespace tap::test
