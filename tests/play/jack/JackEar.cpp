/*
 * Listens to one JACK audio input on the server's process thread. Process marks the absolute frame
 * of the first sample at least loudEnough_ after Arm, then disarms, and counts the cycles in a row
 * with no such sample. The test thread reads only the atomics, through WaitQuiet and WaitHeard.
 * Arm must come before the sound is caused.
 */
#include "JackEar.h"

#include <cmath>
#include <functional>
#include <thread>

namespace tap::test {

namespace {

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace

JackEar::JackEar(const char* name, float loudEnough) : loudEnough_(loudEnough) {
    // JackNoStartServer makes the open fail when no server runs, instead of starting one. Ok()
    // then reports false.
    client_ = jack_client_open(name, JackNoStartServer, nullptr);
    if (!client_) return;
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // On any failure the client is closed and nulled, so the destructor does nothing.
    if (!in_ || jack_set_process_callback(client_, &JackEar::Process, this) != 0 || jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
    }
}

JackEar::~JackEar() {
    if (!client_) return;
    jack_deactivate(client_);
    jack_client_close(client_);
}

bool JackEar::Hear(const std::string& source) {
    // Dropping every connection first leaves source as the only thing heard.
    jack_port_disconnect(client_, in_);
    return jack_connect(client_, source.c_str(), jack_port_name(in_)) == 0;
}

bool JackEar::WaitQuiet(std::chrono::milliseconds timeout) const {
    return WaitFor([this] { return quietCycles_.load() >= 4; }, timeout);
}

void JackEar::Arm() {
    // heardAt_ is cleared before arming, so a frame from an earlier run cannot be read once armed_
    // goes true.
    heardAt_.store(0);
    armed_.store(true);
}

std::uint64_t JackEar::WaitHeard(std::chrono::milliseconds timeout) const {
    // A timeout is not reported separately. heardAt_ stays 0 when nothing loud came.
    WaitFor([this] { return !armed_.load(); }, timeout);
    return heardAt_.load();
}

int JackEar::Process(jack_nframes_t frames, void* arg) noexcept {
    auto& self = *static_cast<JackEar*>(arg);
    const auto* in = static_cast<const float*>(jack_port_get_buffer(self.in_, frames));
    const std::uint64_t start = jack_last_frame_time(self.client_);
    bool loud = false;
    for (jack_nframes_t i = 0; i < frames; ++i) {
        if (std::fabs(in[i]) < self.loudEnough_) continue;
        if (!loud && self.armed_.load()) {
            self.heardAt_.store(start + i);
            self.armed_.store(false);
        }
        loud = true;
    }
    // One loud sample in a cycle resets the count to 0. A quiet cycle adds 1.
    self.quietCycles_.store(loud ? 0 : self.quietCycles_.load() + 1);
    return 0;
}

}  // namespace tap::test
