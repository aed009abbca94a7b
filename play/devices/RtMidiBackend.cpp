#include "play/devices/RtMidiBackend.h"

#include <RtMidi.h>
#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "play/devices/OneSenderAtATime.h"

namespace tap {
namespace {

constexpr const char* kClientName = "Tapaccordo";

// RtMidi reports through this once it is set, instead of printing or throwing.
void NoteError(RtMidiError::Type, const std::string&, void* failed) {
    if (failed) *static_cast<bool*>(failed) = true;
}

void SilentJack(const char*) {}

// RtMidi prints a warning from inside its constructor when the ALSA sequencer or the JACK
// server is missing, before an error callback can be set; so look before creating anything.
bool SystemPresent(RtMidiSystem system) {
    if (system == RtMidiSystem::AlsaSequencer) return access("/dev/snd/seq", R_OK | W_OK) == 0;
    // libjack prints its own complaints through these hooks; keep them quiet for the probe only.
    void (*const error)(const char*) = jack_error_callback;
    void (*const info)(const char*) = jack_info_callback;
    jack_set_error_function(&SilentJack);
    jack_set_info_function(&SilentJack);
    jack_status_t status{};
    jack_client_t* client = jack_client_open("tapaccordo-probe", JackNoStartServer, &status);
    if (client) jack_client_close(client);
    jack_set_error_function(error);
    jack_set_info_function(info);
    return client != nullptr;
}

RtMidi::Api ApiOf(RtMidiSystem system) {
    return system == RtMidiSystem::AlsaSequencer ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

// Bytes in a short message with this status; 0 for what is not a short message.
std::size_t ShortLength(unsigned status) {
    if (status < 0x80) return 0;
    if (status < 0xF0) return (status & 0xE0) == 0xC0 ? 2 : 3;
    switch (status) {
        case 0xF1:
        case 0xF3: return 2;
        case 0xF2: return 3;
        case 0xF0:
        case 0xF7: return 0;  // system exclusive is not a short message
        default: return 1;
    }
}

class RtInput : public MidiInputPort {
public:
    RtInput(std::unique_ptr<RtMidiIn> in, MidiInputHandler handler, void* context)
        : in_(std::move(in)), handler_(handler), context_(context) {}

    // The callback is in place before the port opens, so no message can arrive before this
    // object is whole. False when the port could not be opened.
    bool Open(unsigned port) {
        bool failed = false;
        in_->setErrorCallback(&NoteError, &failed);
        in_->setCallback(&RtInput::Received, this);
        in_->openPort(port, std::string(kClientName) + " in");
        in_->setErrorCallback(&NoteError, nullptr);  // `failed` ends with this call
        return !failed && in_->isPortOpen();
    }

    ~RtInput() override {
        started_.store(false, std::memory_order_release);
        try {
            in_->cancelCallback();
            in_->closePort();  // joins RtMidi's input thread: no callback runs after this
        } catch (...) {
        }
        try {
            in_.reset();
        } catch (...) {
        }
    }

    void Start() override { started_.store(true, std::memory_order_release); }
    void Reset() override { started_.store(false, std::memory_order_release); }
    void Stop() override { started_.store(false, std::memory_order_release); }

private:
    static void Received(double, std::vector<unsigned char>* message, void* self) {  // thread: midi
        auto* input = static_cast<RtInput*>(self);
        if (!input->started_.load(std::memory_order_acquire) || message == nullptr) return;
        const std::size_t size = message->size();
        if (size == 0 || size > 3) return;  // system exclusive and the like are not short messages
        const unsigned char* bytes = message->data();
        input->handler_(input->context_,
                        PackShort(bytes[0], size > 1 ? bytes[1] : 0, size > 2 ? bytes[2] : 0));
    }

    std::unique_ptr<RtMidiIn> in_;
    MidiInputHandler handler_;
    void* context_;
    std::atomic<bool> started_{false};
};

class RtOutput : public MidiOutputPort {
public:
    explicit RtOutput(std::unique_ptr<RtMidiOut> out) : out_(std::move(out)) {}
    ~RtOutput() override {
        try {
            out_->closePort();
            out_.reset();
        } catch (...) {
        }
    }

    void SendShort(std::uint32_t message) noexcept override {  // thread: any
        const unsigned char bytes[3] = {static_cast<unsigned char>(message & 0xFF),
                                        static_cast<unsigned char>((message >> 8) & 0x7F),
                                        static_cast<unsigned char>((message >> 16) & 0x7F)};
        const std::size_t length = ShortLength(bytes[0]);
        if (length == 0) return;
        gate_.Pass([&]() noexcept {
            try {
                out_->sendMessage(bytes, length);
            } catch (...) {
                // A send that fails is not examined, like every other device result.
            }
        });
    }

private:
    std::unique_ptr<RtMidiOut> out_;
    OneSenderAtATime gate_;
};

class RtMidiSystemBackend : public MidiBackend {
public:
    explicit RtMidiSystemBackend(RtMidiSystem system)
        : system_(system), prefix_(system == RtMidiSystem::AlsaSequencer ? "ALSA: " : "JACK: ") {}

    std::vector<std::string> InputNames() override { return Names(true); }
    std::vector<std::string> OutputNames() override { return Names(false); }

    InputOpening OpenInput(int index, MidiInputHandler handler, void* context) override {
        if (!Listed(inputs_, index) || !SystemPresent(system_)) return nullptr;
        try {
            auto in = std::make_unique<RtMidiIn>(ApiOf(system_), kClientName);
            in->setErrorCallback(&NoteError, nullptr);
            const int port = FindPort(*in, inputs_, index);
            if (port < 0) return nullptr;
            in->ignoreTypes(true, false, false);  // clock and active sensing pass to the synthesiser
            auto input = std::make_unique<RtInput>(std::move(in), handler, context);
            if (!input->Open(static_cast<unsigned>(port))) return nullptr;
            return input;
        } catch (...) {
            return nullptr;
        }
    }

    OutputOpening OpenOutput(int index) override {
        if (!Listed(outputs_, index) || !SystemPresent(system_)) return nullptr;
        try {
            bool failed = false;
            auto out = std::make_unique<RtMidiOut>(ApiOf(system_), kClientName);
            out->setErrorCallback(&NoteError, &failed);
            const int port = FindPort(*out, outputs_, index);
            if (port < 0) return nullptr;
            out->openPort(static_cast<unsigned>(port), std::string(kClientName) + " out");
            if (failed || !out->isPortOpen()) return nullptr;
            out->setErrorCallback(&NoteError, nullptr);  // `failed` ends with this call
            return std::make_unique<RtOutput>(std::move(out));
        } catch (...) {
            return nullptr;
        }
    }

private:
    std::vector<std::string> Names(bool inputs) {
        std::vector<std::string>& ports = inputs ? inputs_ : outputs_;
        ports.clear();
        if (!SystemPresent(system_)) return {};
        try {
            if (inputs) {
                RtMidiIn in(ApiOf(system_), kClientName);
                in.setErrorCallback(&NoteError, nullptr);
                ports = PortNames(in);
            } else {
                RtMidiOut out(ApiOf(system_), kClientName);
                out.setErrorCallback(&NoteError, nullptr);
                ports = PortNames(out);
            }
        } catch (...) {
            ports.clear();
        }
        std::vector<std::string> names;
        for (const auto& port : ports) names.push_back(prefix_ + port);
        return names;
    }

    static std::vector<std::string> PortNames(RtMidi& midi) {
        std::vector<std::string> names;
        const unsigned count = midi.getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            std::string name = midi.getPortName(i);
            if (name.rfind(kClientName, 0) == 0) continue;  // our own ports, while they are open
            names.push_back(std::move(name));
        }
        return names;
    }

    static bool Listed(const std::vector<std::string>& listed, int index) {
        return index >= 0 && index < static_cast<int>(listed.size());
    }

    // Ports come and go between listing and opening: find the listed port by its name.
    static int FindPort(RtMidi& midi, const std::vector<std::string>& listed, int index) {
        if (!Listed(listed, index)) return -1;
        const std::string& wanted = listed[static_cast<std::size_t>(index)];
        const unsigned count = midi.getPortCount();
        for (unsigned i = 0; i < count; ++i)
            if (midi.getPortName(i) == wanted) return static_cast<int>(i);
        return -1;
    }

    RtMidiSystem system_;
    std::string prefix_;
    std::vector<std::string> inputs_;   // port names as last listed
    std::vector<std::string> outputs_;
};

}  // namespace

std::unique_ptr<MidiBackend> MakeRtMidiBackend(RtMidiSystem system) {
    // Listing the JACK ports must never start a server behind the player's back.
    setenv("JACK_NO_START_SERVER", "1", 0);
    return std::make_unique<RtMidiSystemBackend>(system);
}

}  // namespace tap
