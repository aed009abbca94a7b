/*
 * Gives tests a JACK client with one MIDI output and one MIDI input. Send queues a packed message.
 * On each cycle, Process writes the queued messages into the output buffer at their frame offsets
 * and logs what it wrote and what arrived, with the absolute frame and the JACK time. Sent and
 * Received copy the logs out by reading a count that Process publishes after each entry. Clear
 * resets both logs. ServerRunning tells whether a server is up without starting one.
 */
#include "JackProbe.h"

#include <jack/midiport.h>

#include <thread>

#include "play/devices/ShortMessage.h"

namespace tap::test {

namespace {
void Silence(const char*) {}
}  // namespace

JackProbe::JackProbe(const std::string& name) {
    // Both handlers are set for the whole JACK library, which keeps its messages out of test
    // output.
    jack_set_error_function(Silence);
    jack_set_info_function(Silence);
    client_ = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
    if (!client_) return;
    out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    // Counts xruns from the server's thread. Only the total matters, so relaxed order is enough.
    jack_set_xrun_callback(
        client_, [](void* arg) noexcept { static_cast<JackProbe*>(arg)->xruns_.fetch_add(1, std::memory_order_relaxed); return 0; },
        this);
    if (!out_ || !in_ || jack_set_process_callback(client_, &JackProbe::Process, this) != 0 ||
        jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
    }
}

JackProbe::~JackProbe() {
    if (!client_) return;
    jack_deactivate(client_);
    jack_client_close(client_);
}

std::string JackProbe::OutName() const { return client_ ? jack_port_name(out_) : ""; }
std::string JackProbe::InName() const { return client_ ? jack_port_name(in_) : ""; }
jack_nframes_t JackProbe::SampleRate() const { return client_ ? jack_get_sample_rate(client_) : 0; }

void JackProbe::Send(std::uint32_t message, std::uint32_t frameOffset) {
    // The message keeps its low 24 bits, and the frame offset rides in the top 8 bits, so only
    // offsets 0..255 get through.
    toSend_.Push((message & 0xFFFFFFu) | frameOffset << 24);
}

int JackProbe::Process(jack_nframes_t frames, void* arg) noexcept {
    auto& self = *static_cast<JackProbe*>(arg);
    const std::uint64_t cycleStart = jack_last_frame_time(self.client_);
    const std::uint64_t now = jack_get_time();

    void* out = jack_port_get_buffer(self.out_, frames);
    jack_midi_clear_buffer(out);
    std::uint32_t packed;
    jack_nframes_t lastOffset = 0;
    while (self.toSend_.Pop(packed)) {
        jack_nframes_t offset = packed >> 24;
        // Events in a buffer must not go back in time or past the cycle. Offsets 10 then 4 are
        // both written at 10, and offset 200 in a 128-frame cycle becomes 127.
        if (offset < lastOffset) offset = lastOffset;
        if (offset >= frames) offset = frames - 1;
        lastOffset = offset;
        const std::uint32_t message = packed & 0xFFFFFFu;
        const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(message), static_cast<std::uint8_t>(message >> 8),
                                       static_cast<std::uint8_t>(message >> 16)};
        const auto length = static_cast<std::size_t>(ShortMessageLength(message));
        // Messages that ShortMessageLength gives no length for, and writes the buffer refuses, are
        // skipped and not logged.
        if (length == 0 || jack_midi_event_write(out, offset, bytes, length) != 0) continue;
        // Only this thread writes the log, so a relaxed read of its own count is enough. The
        // release store makes the entry visible before the count that covers it.
        const std::size_t n = self.sent_.load(std::memory_order_relaxed);
        if (n < kMaxEvents) {
            self.sentLog_[n] = {message, cycleStart + offset, now};
            self.sent_.store(n + 1, std::memory_order_release);
        }
    }

    void* in = jack_port_get_buffer(self.in_, frames);
    const std::uint32_t count = jack_midi_get_event_count(in);
    for (std::uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, in, i) != 0 || event.size == 0 || event.size > 3) continue;
        std::uint32_t message = 0;
        // Packs the first byte lowest, in the same layout Send takes. For example, bytes 90 3C 40
        // become 0x403C90.
        for (std::size_t b = 0; b < event.size; ++b) message |= std::uint32_t{event.buffer[b]} << (8 * b);
        const std::size_t n = self.received_.load(std::memory_order_relaxed);
        if (n < kMaxEvents) {
            self.receivedLog_[n] = {message, cycleStart + event.time, now};
            self.received_.store(n + 1, std::memory_order_release);
        }
    }
    return 0;
}

std::vector<ProbeEvent> JackProbe::Sent() const {
    // The acquire pairs with Process's release, so every entry below n is complete when copied.
    const std::size_t n = sent_.load(std::memory_order_acquire);
    return {sentLog_.begin(), sentLog_.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<ProbeEvent> JackProbe::Received() const {
    const std::size_t n = received_.load(std::memory_order_acquire);
    return {receivedLog_.begin(), receivedLog_.begin() + static_cast<std::ptrdiff_t>(n)};
}

void JackProbe::Clear() {
    sent_.store(0, std::memory_order_release);
    received_.store(0, std::memory_order_release);
}

bool JackProbe::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const {
    // The server runs the cycles; this only looks now and then until they have delivered.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // JACK delivers on its own thread, so this polls every 100 µs until the count is reached or
    // the deadline passes.
    while (ReceivedCount() < count) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

bool JackProbe::ServerRunning() {
    jack_set_error_function(Silence);
    jack_set_info_function(Silence);
    // JackNoStartServer makes this only ask whether a server is up. The client is closed at once.
    jack_client_t* client = jack_client_open("tapaccordo_probe_check", JackNoStartServer, nullptr);
    if (!client) return false;
    jack_client_close(client);
    return true;
}

}  // namespace tap::test
