#pragma once
// The MIDI device layer: every backend's inputs and outputs in one numbering (the index of a
// line in the device lists), and the open/start/reset/stop/close/send operations the play
// commands use. Every result is kept in MidiResult; an opening also returns it, with why the device
// did not open, for the caller to pass on to the person.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/devices/SendRecorder.h"

namespace tap {

// Called once per incoming short message, in arrival order, on the backend's own thread.
// thread: midi
using MidiInputHandler = void (*)(void* context, std::uint32_t message) noexcept;

// Short messages are packed as status | data1 << 8 | data2 << 16.
constexpr std::uint32_t PackShort(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    return static_cast<std::uint32_t>(status) | static_cast<std::uint32_t>(data1) << 8 |
           static_cast<std::uint32_t>(data2) << 16;
}

class MidiInputPort {
public:
    virtual ~MidiInputPort() = default;  // closes the port; no callback runs after it returns
    virtual void Start() = 0;            // messages begin to reach the handler
    virtual void Reset() = 0;            // messages stop reaching the handler
    virtual void Stop() = 0;
};

class MidiOutputPort {
public:
    virtual ~MidiOutputPort() = default;
    // thread: any (midi thread while playing, window thread for Local Control)
    virtual void SendShort(std::uint32_t message) noexcept = 0;
};

// What a backend's opening gave: the open port, or none and why not.
template <class Port>
struct PortOpening {
    PortOpening() = default;
    PortOpening(std::nullptr_t) {}  // refused, with nothing to tell the person
    template <class Opened>
    PortOpening(std::unique_ptr<Opened> opened) : port(std::move(opened)) {}
    static PortOpening Refused(std::string why) {
        PortOpening opening;
        opening.problem = std::move(why);
        return opening;
    }

    std::unique_ptr<Port> port;
    std::string problem;  // for the person, when the port is missing ("" when there is nothing to say)
};
using InputOpening = PortOpening<MidiInputPort>;
using OutputOpening = PortOpening<MidiOutputPort>;

class MidiBackend {
public:
    virtual ~MidiBackend() = default;
    virtual std::vector<std::string> InputNames() = 0;
    virtual std::vector<std::string> OutputNames() = 0;
    virtual InputOpening OpenInput(int index, MidiInputHandler handler, void* context) = 0;
    virtual OutputOpening OpenOutput(int index) = 0;
};

inline constexpr std::uint32_t kResultOk = 0;
inline constexpr std::uint32_t kResultBadDevice = 2;     // no such device number
inline constexpr std::uint32_t kResultNotOpen = 5;       // the call needs an open device
inline constexpr std::uint32_t kResultOpenFailed = 4;    // the backend refused to open it

// The result of opening a device, as MidiResult keeps it, with what the person may be told.
struct DeviceResult {
    std::uint32_t code = kResultOk;
    std::string device;   // the line of the device list ("" for a number no line has)
    std::string problem;  // why the device did not open ("" when opened, or nothing to say)
    bool Ok() const { return code == kResultOk; }
};

class MidiDevices {
public:
    // Backends are listed in the order added; add them before the lists are read.
    void AddBackend(std::unique_ptr<MidiBackend> backend);

    std::vector<std::string> InputNames();
    std::vector<std::string> OutputNames();

    DeviceResult InOpen(int device, MidiInputHandler handler, void* context);
    DeviceResult OutOpen(int device);
    void InStart();
    void InReset();
    void InStop();
    void InClose();
    void OutClose();
    void SendShort(std::uint32_t message) noexcept;  // thread: any
    void SendLocalControl(bool on);                  // channels 2..16, then channel 1
    // Local Control On, then reset, stop and close the input, then close the output. Also run
    // when nothing is open: the calls then fail without effect.
    void CloseDevices();

    bool InputOpen() const { return input_ != nullptr; }
    bool OutputOpen() const { return output_ != nullptr; }

    std::uint32_t MidiResult = kResultOk;

    // Every message sent to the open output from the start of the input (InStart) to the end
    // of playing (Local Control On, or InReset), kept for saving the performance.
    SendRecorder Recorder;

private:
    struct Entry {
        MidiBackend* backend;
        int index;
        std::string name;
    };
    template <class Port>
    DeviceResult Open(const std::vector<Entry>& entries, int device, std::unique_ptr<Port>& port, auto open);
    static std::vector<std::string> Collect(std::vector<std::unique_ptr<MidiBackend>>& backends,
                                            std::vector<Entry>& entries, bool inputs);

    std::vector<std::unique_ptr<MidiBackend>> backends_;
    std::vector<Entry> inputs_;
    std::vector<Entry> outputs_;
    std::unique_ptr<MidiInputPort> input_;
    std::unique_ptr<MidiOutputPort> output_;
};

// Local Control message for n = 1..16: status 0xB0 | n, controller 122 (n = 16 folds into
// 0xB0, channel 1, so a sequence n = 1..16 reaches channel 1 last).
constexpr std::uint32_t LocalControlMessage(int n, bool on) {
    return (0xB0u | static_cast<std::uint32_t>(n)) | 122u << 8 | (on ? 127u : 0u) << 16;
}

}  // namespace tap
