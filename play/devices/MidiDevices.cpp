/*
 * Merges every backend's ports into one numbering, opens ports by that number, drives the input
 * port through start, reset, stop and close, and passes sends to the output and the recorder.
 * Collect fills the entry lists that Open indexes, so a list must be read before its device can be
 * opened; until then every device number gives kResultBadDevice. Each call leaves its code in
 * MidiResult.
 */
#include "play/devices/MidiDevices.h"

namespace tap {

void MidiDevices::AddBackend(std::unique_ptr<MidiBackend> backend) {
    backends_.push_back(std::move(backend));
}

// The entries are rebuilt on every listing, so numbers follow the latest list: with two inputs on
// the first backend and one on the second, device 2 is the second backend's index 0.
std::vector<std::string> MidiDevices::Collect(std::vector<std::unique_ptr<MidiBackend>>& backends,
                                              std::vector<Entry>& entries, bool inputs) {
    std::vector<std::string> names;
    entries.clear();
    for (auto& backend : backends) {
        const auto backendNames = inputs ? backend->InputNames() : backend->OutputNames();
        for (std::size_t i = 0; i < backendNames.size(); ++i) {
            entries.push_back({backend.get(), static_cast<int>(i), backendNames[i]});
            names.push_back(backendNames[i]);
        }
    }
    return names;
}

std::vector<std::string> MidiDevices::InputNames() { return Collect(backends_, inputs_, true); }
std::vector<std::string> MidiDevices::OutputNames() { return Collect(backends_, outputs_, false); }

template <class Port>
DeviceResult MidiDevices::Open(const std::vector<Entry>& entries, int device, std::unique_ptr<Port>& port,
                               auto open) {
    DeviceResult result;
    // An out-of-range number leaves the open port untouched and the device name empty.
    if (device < 0 || device >= static_cast<int>(entries.size())) {
        result.code = kResultBadDevice;
    } else {
        // The old port is closed before the backend is asked, so a refused opening leaves no port
        // open rather than the previous one.
        port.reset();
        const Entry& entry = entries[static_cast<std::size_t>(device)];
        PortOpening<Port> opening = open(*entry.backend, entry.index);
        port = std::move(opening.port);
        result.device = entry.name;
        if (!port) {
            result.code = kResultOpenFailed;
            result.problem = std::move(opening.problem);
        }
    }
    MidiResult = result.code;
    return result;
}

DeviceResult MidiDevices::InOpen(int device, MidiInputHandler handler, void* context) {
    return Open(inputs_, device, input_,
                [&](MidiBackend& backend, int index) { return backend.OpenInput(index, handler, context); });
}

DeviceResult MidiDevices::OutOpen(int device) {
    return Open(outputs_, device, output_, [](MidiBackend& backend, int index) { return backend.OpenOutput(index); });
}

void MidiDevices::InStart() {
    if (!input_) { MidiResult = kResultNotOpen; return; }
    // The session begins before the input starts, while no input message can reach a sender yet.
    Recorder.BeginSession();
    input_->Start();
    MidiResult = kResultOk;
}

void MidiDevices::InReset() {
    // The session ends even when no input is open.
    Recorder.EndSession();
    if (!input_) { MidiResult = kResultNotOpen; return; }
    input_->Reset();
    MidiResult = kResultOk;
}

void MidiDevices::InStop() {
    if (!input_) { MidiResult = kResultNotOpen; return; }
    input_->Stop();
    MidiResult = kResultOk;
}

void MidiDevices::InClose() {
    MidiResult = input_ ? kResultOk : kResultNotOpen;
    input_.reset();
}

void MidiDevices::OutClose() {
    MidiResult = output_ ? kResultOk : kResultNotOpen;
    output_.reset();
}

void MidiDevices::SendShort(std::uint32_t message) noexcept {  // thread: any
    // The output changes only while the input is closed, so the pointer is stable here.
    if (!output_) return;
    output_->SendShort(message);
    // Only messages that reached an open output are recorded.
    Recorder.Record(message);
}

void MidiDevices::SendLocalControl(bool on) {
    // Local Control On closes playing: it is the program's own message, not the performance.
    if (on) Recorder.EndSession();
    for (int n = 1; n <= 16; ++n) SendShort(LocalControlMessage(n, on));
    MidiResult = output_ ? kResultOk : kResultNotOpen;
}

void MidiDevices::CloseDevices() {
    // Local Control On goes out first, while the output is still open.
    SendLocalControl(true);
    InReset();
    InStop();
    InClose();
    OutClose();
}

}  // namespace tap
