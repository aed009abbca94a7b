#include "play/devices/MidiDevices.h"

namespace tap {

void MidiDevices::AddBackend(std::unique_ptr<MidiBackend> backend) {
    backends_.push_back(std::move(backend));
}

std::vector<std::string> MidiDevices::Collect(std::vector<std::unique_ptr<MidiBackend>>& backends,
                                              std::vector<Entry>& entries, bool inputs) {
    std::vector<std::string> names;
    entries.clear();
    for (auto& backend : backends) {
        const auto backendNames = inputs ? backend->InputNames() : backend->OutputNames();
        for (std::size_t i = 0; i < backendNames.size(); ++i) {
            entries.push_back({backend.get(), static_cast<int>(i)});
            names.push_back(backendNames[i]);
        }
    }
    return names;
}

std::vector<std::string> MidiDevices::InputNames() { return Collect(backends_, inputs_, true); }
std::vector<std::string> MidiDevices::OutputNames() { return Collect(backends_, outputs_, false); }

void MidiDevices::InOpen(int device, MidiInputHandler handler, void* context) {
    if (device < 0 || device >= static_cast<int>(inputs_.size())) {
        MidiResult = kResultBadDevice;
        return;
    }
    input_.reset();
    const Entry entry = inputs_[static_cast<std::size_t>(device)];
    input_ = entry.backend->OpenInput(entry.index, handler, context);
    MidiResult = input_ ? kResultOk : kResultOpenFailed;
}

void MidiDevices::OutOpen(int device) {
    if (device < 0 || device >= static_cast<int>(outputs_.size())) {
        MidiResult = kResultBadDevice;
        return;
    }
    output_.reset();
    const Entry entry = outputs_[static_cast<std::size_t>(device)];
    output_ = entry.backend->OpenOutput(entry.index);
    MidiResult = output_ ? kResultOk : kResultOpenFailed;
}

void MidiDevices::InStart() {
    if (!input_) { MidiResult = kResultNotOpen; return; }
    Recorder.BeginSession();
    input_->Start();
    MidiResult = kResultOk;
}

void MidiDevices::InReset() {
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
    Recorder.Record(message);
}

void MidiDevices::SendLocalControl(bool on) {
    // Local Control On closes playing: it is the program's own message, not the performance.
    if (on) Recorder.EndSession();
    for (int n = 1; n <= 16; ++n) SendShort(LocalControlMessage(n, on));
    MidiResult = output_ ? kResultOk : kResultNotOpen;
}

void MidiDevices::CloseDevices() {
    SendLocalControl(true);
    InReset();
    InStop();
    InClose();
    OutClose();
}

}  // namespace tap
