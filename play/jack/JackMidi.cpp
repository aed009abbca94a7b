/*
 * Drives MIDI through one JACK client with one input and one output port, whose state the backend
 * shares with the port objects it hands out. The window thread connects, lists and opens ports.
 * Each cycle, JACK's process thread runs Process, which first writes messages queued by other
 * threads and then passes each incoming short message to the input handler. Sends made from inside
 * that handler skip the queue and are written into the same cycle at the incoming event's frame.
 * The atomics inputStarted and inHandler let the window thread stop the input and wait until no
 * handler call is running before it swaps or drops the handler.
 */
#include "play/jack/JackMidi.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "play/devices/ShortMessage.h"
#include "play/devices/MessageQueue.h"

namespace tap {

namespace {

// Set on the process thread while it runs the input handler, so that a send from inside the
// handler is written straight into the cycle being processed. The library is linked statically,
// so the variable sits in the executable's own thread-local block: reading it never allocates.
thread_local JackMidi::Impl* tlsHandlerOf = nullptr;

// Given to the JACK library as its error and info function, so the library's messages do not reach
// the terminal.
void Silence(const char*) {}

// Sends from other threads wait here for the next cycle. Local Control (16) plus note-offs for
// every key on Stop fit many times over.
constexpr std::size_t kQueueCapacity = 4096;

// How long closing the output waits for queued messages to leave (a cycle is a few ms).
constexpr auto kDrainTimeout = std::chrono::milliseconds(500);

}  // namespace

// Shared state of the backend; each port object keeps a reference to it.
struct JackMidi::Impl {
    std::string clientName;
    std::string serverName;

    // Window thread.
    jack_client_t* client = nullptr;
    jack_port_t* inPort = nullptr;
    jack_port_t* outPort = nullptr;
    std::string inFullName;
    std::string outFullName;
    std::vector<std::string> inputNames;
    std::vector<std::string> outputNames;
    // Count of live JackInput and JackOutput objects; Connect will not drop a client whose server
    // went away while this is above zero.
    int openPorts = 0;

    // Set from JACK's shutdown callback; while it is true no disconnect calls are made and Connect
    // reports failure.
    std::atomic<bool> serverGone{false};

    // Input: set by the window thread while the input is not started.
    std::atomic<MidiInputHandler> handler{nullptr};
    std::atomic<void*> context{nullptr};
    std::atomic<bool> inputStarted{false};
    // True while the process thread is in the input part of a cycle, whether or not the input is
    // started; WaitOutOfHandler spins on it.
    std::atomic<bool> inHandler{false};

    // Process thread only.
    void* cycleOut = nullptr;
    // Frame offset where Write places the next event: 0 for queued messages, the incoming event's
    // time while the handler runs.
    jack_nframes_t currentFrame = 0;

    MessageQueue<kQueueCapacity> queue;
    std::atomic<std::uint64_t> dropped{0};
    // Completed cycles, counted so that closing the output can wait for its last queued messages
    // to go out.
    std::atomic<std::uint64_t> cycles{0};

    // Unpacks the low bytes in wire order, lowest first, so 0x403C90 becomes 90 3C 40;
    // ShortMessageLength decides how many are written. A length of 0 or a full port buffer counts
    // as a drop.
    void Write(std::uint32_t message) noexcept {  // thread: process
        std::uint8_t bytes[3] = {static_cast<std::uint8_t>(message), static_cast<std::uint8_t>(message >> 8),
                                 static_cast<std::uint8_t>(message >> 16)};
        const int length = ShortMessageLength(message);
        if (length == 0 || jack_midi_event_write(cycleOut, currentFrame, bytes, static_cast<std::size_t>(length)) != 0)
            dropped.fetch_add(1, std::memory_order_relaxed);
    }

    // Clearing the output buffer and emptying the queue first puts queued messages at frame 0,
    // ahead of anything the handler sends this cycle.
    static int Process(jack_nframes_t frames, void* arg) noexcept {  // thread: process
        Impl& s = *static_cast<Impl*>(arg);
        s.cycleOut = jack_port_get_buffer(s.outPort, frames);
        jack_midi_clear_buffer(s.cycleOut);
        s.currentFrame = 0;
        std::uint32_t message;
        while (s.queue.Pop(message)) s.Write(message);

        // Set before inputStarted is read. A window thread that clears inputStarted and then sees
        // inHandler false therefore knows no handler call can still begin in this cycle.
        s.inHandler.store(true);
        if (s.inputStarted.load()) {
            const MidiInputHandler handle = s.handler.load(std::memory_order_acquire);
            void* const context = s.context.load(std::memory_order_acquire);
            void* in = jack_port_get_buffer(s.inPort, frames);
            const std::uint32_t count = jack_midi_get_event_count(in);
            // Marks this thread as running this backend's handler, so that JackOutput::SendShort
            // writes directly instead of queueing.
            tlsHandlerOf = &s;
            for (std::uint32_t i = 0; i < count && handle; ++i) {
                jack_midi_event_t event;
                if (jack_midi_event_get(&event, in, i) != 0) continue;
                if (event.size == 0 || event.size > 3) continue;  // system exclusive is not a short message
                std::uint32_t packed = 0;
                // First byte lowest, the layout Write unpacks: 90 3C 40 packs to 0x403C90.
                for (std::size_t b = 0; b < event.size; ++b) packed |= static_cast<std::uint32_t>(event.buffer[b]) << (8 * b);
                // Skips events whose byte count differs from the length ShortMessageLength gives
                // for the packed value.
                if (ShortMessageLength(packed) != static_cast<int>(event.size)) continue;
                // A send from the handler gets the incoming event's frame, so the reply keeps step
                // with the key press.
                s.currentFrame = event.time;
                handle(context, packed);
            }
            tlsHandlerOf = nullptr;
        }
        s.inHandler.store(false);
        s.cycles.fetch_add(1, std::memory_order_release);
        return 0;
    }

    // Only raises the flag; the client is closed later on the window thread, by Connect or
    // Disconnect.
    static void Shutdown(void* arg) {  // thread: a JACK thread, when the server goes away
        static_cast<Impl*>(arg)->serverGone.store(true);
    }

    // Deactivating first stops process callbacks before the client is closed. Clearing the full
    // names makes InputPortName and OutputPortName report empty.
    void Disconnect() {
        if (!client) return;
        jack_deactivate(client);
        jack_client_close(client);
        client = nullptr;
        inPort = outPort = nullptr;
        inFullName.clear();
        outFullName.clear();
    }

    // While ports are open, a client whose server went away is kept and false is returned. A new
    // client is opened only once no port refers to the old one.
    bool Connect() {
        if (client && serverGone.load() && openPorts == 0) Disconnect();
        if (client) return !serverGone.load();
        jack_set_error_function(Silence);
        jack_set_info_function(Silence);
        serverGone.store(false);
        jack_status_t status{};
        // JackNoStartServer makes the open fail when no server runs, instead of launching one.
        // JackServerName is added only when a name was given, matching the form of the call below.
        const auto options = static_cast<jack_options_t>(JackNoStartServer | (serverName.empty() ? 0 : JackServerName));
        client = serverName.empty() ? jack_client_open(clientName.c_str(), options, &status)
                                    : jack_client_open(clientName.c_str(), options, &status, serverName.c_str());
        if (!client) return false;
        inPort = jack_port_register(client, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        outPort = jack_port_register(client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        // Any failure closes the client again, leaving it null so the next Connect starts over.
        if (!inPort || !outPort || jack_set_process_callback(client, &Impl::Process, this) != 0) {
            jack_client_close(client);
            client = nullptr;
            return false;
        }
        jack_on_shutdown(client, &Impl::Shutdown, this);
        if (jack_activate(client) != 0) {
            jack_client_close(client);
            client = nullptr;
            return false;
        }
        // Stored only after activation succeeds; jack_connect and jack_disconnect use these full
        // names.
        inFullName = jack_port_name(inPort);
        outFullName = jack_port_name(outPort);
        return true;
    }

    // The direction flag names the ports wanted: inputs are listed with JackPortIsOutput, because
    // our input reads from other clients' outputs. Ports under our own client name are left out.
    std::vector<std::string> List(unsigned long direction) {
        std::vector<std::string> names;
        if (!Connect()) return names;
        const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, direction);
        if (!ports) return names;
        const std::string own = std::string(jack_get_client_name(client)) + ":";
        for (const char** port = ports; *port; ++port) {
            const std::string name = *port;
            if (name.compare(0, own.size(), own) != 0) names.push_back(name);
        }
        jack_free(ports);
        return names;
    }

    // Waits (window thread) until the process thread is not inside the handler; after a store
    // of inputStarted = false no handler call begins, so none is running when this returns.
    void WaitOutOfHandler() const {
        while (inHandler.load()) std::this_thread::yield();
    }
};

namespace {

// EEXIST means the ports were already connected, which counts as success.
bool Connected(int result) { return result == 0 || result == EEXIST; }

class JackInput : public MidiInputPort {
public:
    JackInput(JackMidi::Impl& s, std::string source) : s_(s), source_(std::move(source)) { ++s_.openPorts; }
    ~JackInput() override {
        Halt();
        // Handler and context are cleared only after Halt has waited out any running call.
        s_.handler.store(nullptr);
        s_.context.store(nullptr);
        if (s_.client && !s_.serverGone.load()) jack_disconnect(s_.client, source_.c_str(), s_.inFullName.c_str());
        --s_.openPorts;
    }
    // Handler and context were stored before this port was created, so the first cycle that sees
    // the flag already has them.
    void Start() override { s_.inputStarted.store(true); }
    void Reset() override { Halt(); }
    void Stop() override { Halt(); }

private:
    // After Halt returns, no handler call is under way, and none begins until Start.
    void Halt() {
        s_.inputStarted.store(false);
        s_.WaitOutOfHandler();
    }
    JackMidi::Impl& s_;
    std::string source_;
};

class JackOutput : public MidiOutputPort {
public:
    JackOutput(JackMidi::Impl& s, std::string destination) : s_(s), destination_(std::move(destination)) {
        ++s_.openPorts;
    }
    ~JackOutput() override {
        // Let what was queued last (Local Control On, note-offs) leave before the wire is cut:
        // wait until the reader has taken it and one more cycle has completed.
        const auto deadline = std::chrono::steady_clock::now() + kDrainTimeout;
        while (s_.queue.Pending() > 0 && !s_.serverGone.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Waits for two more completed cycles, so the cycle that took the last messages has
        // finished. Each wait also ends at the deadline or when the server goes away.
        const std::uint64_t cycle = s_.cycles.load(std::memory_order_acquire);
        while (s_.cycles.load(std::memory_order_acquire) < cycle + 2 && !s_.serverGone.load() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (s_.client && !s_.serverGone.load()) jack_disconnect(s_.client, s_.outFullName.c_str(), destination_.c_str());
        --s_.openPorts;
    }

    void SendShort(std::uint32_t message) noexcept override {  // thread: any
        // Only on the process thread, during this backend's handler call, does tlsHandlerOf equal
        // this state. Everywhere else the message is queued and leaves at the start of the next
        // cycle.
        if (tlsHandlerOf == &s_) {
            s_.Write(message);
        } else if (!s_.queue.Push(message)) {
            s_.dropped.fetch_add(1, std::memory_order_relaxed);
        }
    }

private:
    JackMidi::Impl& s_;
    std::string destination_;
};

}  // namespace

JackMidi::JackMidi(std::string clientName, std::string serverName) : impl_(std::make_unique<Impl>()) {
    impl_->clientName = std::move(clientName);
    impl_->serverName = std::move(serverName);
}

JackMidi::~JackMidi() { impl_->Disconnect(); }

std::vector<std::string> JackMidi::InputNames() {
    // Kept because OpenInput takes an index into this list; a failed connect leaves it empty.
    impl_->inputNames = impl_->List(JackPortIsOutput);
    return impl_->inputNames;
}

std::vector<std::string> JackMidi::OutputNames() {
    impl_->outputNames = impl_->List(JackPortIsInput);
    return impl_->outputNames;
}

InputOpening JackMidi::OpenInput(int index, MidiInputHandler handler, void* context) {
    Impl& s = *impl_;
    // The index is checked against the list from the last InputNames call, so OpenInput fails
    // before any listing.
    if (index < 0 || index >= static_cast<int>(s.inputNames.size()) || !handler || !s.Connect()) return nullptr;
    const std::string& source = s.inputNames[static_cast<std::size_t>(index)];
    if (!Connected(jack_connect(s.client, source.c_str(), s.inFullName.c_str()))) return nullptr;
    // Stopping and waiting first means the handler and context are replaced while no cycle reads
    // them. Context is stored before handler, each with release, matching the acquire loads in
    // Process.
    s.inputStarted.store(false);
    s.WaitOutOfHandler();
    s.context.store(context, std::memory_order_release);
    s.handler.store(handler, std::memory_order_release);
    return std::make_unique<JackInput>(s, source);
}

OutputOpening JackMidi::OpenOutput(int index) {
    Impl& s = *impl_;
    if (index < 0 || index >= static_cast<int>(s.outputNames.size()) || !s.Connect()) return nullptr;
    const std::string& destination = s.outputNames[static_cast<std::size_t>(index)];
    // Here our output port is the source, and the chosen destination is another client's input
    // port.
    if (!Connected(jack_connect(s.client, s.outFullName.c_str(), destination.c_str()))) return nullptr;
    return std::make_unique<JackOutput>(s, destination);
}

bool JackMidi::Connect() { return impl_->Connect(); }
std::string JackMidi::InputPortName() const { return impl_->inFullName; }
std::string JackMidi::OutputPortName() const { return impl_->outFullName; }
std::uint64_t JackMidi::DroppedMessages() const { return impl_->dropped.load(std::memory_order_relaxed); }

}  // namespace tap
