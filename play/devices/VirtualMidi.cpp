#include "play/devices/VirtualMidi.h"

#include <cstdio>

#include "play/devices/InputDelivery.h"

namespace tap {

// The input: its driver thread delivers what the log is given while started, drops it otherwise.
class VirtualInput : public MidiInputPort {
public:
    VirtualInput(std::shared_ptr<VirtualMidiLog> log, MidiInputHandler handler, void* context)
        : log_(std::move(log)), delivery_(handler, context) {}

    ~VirtualInput() override {
        // No new delivery finds this input; those already waiting on it are released (their
        // messages are dropped, as keys struck while a port closes are) and waited for.
        std::unique_lock logLock(log_->mutex_);
        if (log_->input_ == this) log_->input_ = nullptr;
        delivery_.Quit();
        log_->released_.wait(logLock, [&] { return deliveries_ == 0; });
        logLock.unlock();
        delivery_.Close();  // a handler may send, which takes the log's lock
        log_->RecordCall("close in");
    }

    void Start() override { SetStarted(true, "start"); }
    void Reset() override { SetStarted(false, "reset"); }
    void Stop() override { SetStarted(false, "stop"); }

    void Enqueue(const std::vector<std::uint32_t>& messages) { delivery_.PostAndWait(messages); }

private:
    friend class VirtualMidiLog;

    void SetStarted(bool started, const char* call) {
        delivery_.SetStarted(started);
        log_->RecordCall(call);
    }

    std::shared_ptr<VirtualMidiLog> log_;
    InputDelivery delivery_;
    int deliveries_ = 0;  // Deliver calls inside Enqueue; guarded by the log's mutex
};

namespace {

class VirtualOutput : public MidiOutputPort {
public:
    explicit VirtualOutput(std::shared_ptr<VirtualMidiLog> log) : log_(std::move(log)) {}
    ~VirtualOutput() override { log_->RecordCall("close out"); }
    void SendShort(std::uint32_t message) noexcept override { log_->RecordSend(message); }

private:
    std::shared_ptr<VirtualMidiLog> log_;
};

}  // namespace

std::vector<std::uint32_t> VirtualMidiLog::Sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

std::vector<std::string> VirtualMidiLog::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void VirtualMidiLog::ClearRecords() {
    std::lock_guard lock(mutex_);
    sent_.clear();
    calls_.clear();
}

void VirtualMidiLog::Deliver(const std::vector<std::uint32_t>& messages) {
    // Any thread may deliver while another opens and closes the input: the input counts the
    // deliveries inside it and is not destroyed before they have left.
    VirtualInput* input = nullptr;
    {
        std::lock_guard lock(mutex_);
        input = input_;
        if (!input) return;
        ++input->deliveries_;
    }
    input->Enqueue(messages);
    {
        std::lock_guard lock(mutex_);
        --input->deliveries_;
    }
    released_.notify_all();
}

void VirtualMidiLog::RecordCall(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void VirtualMidiLog::RecordSend(std::uint32_t message) {
    char text[16];
    std::snprintf(text, sizeof text, "send %06X", message);
    std::lock_guard lock(mutex_);
    sent_.push_back(message);
    calls_.emplace_back(text);
}

VirtualMidi::VirtualMidi(std::shared_ptr<VirtualMidiLog> log, std::vector<std::string> inputNames,
                         std::vector<std::string> outputNames)
    : log_(std::move(log)), inputNames_(std::move(inputNames)), outputNames_(std::move(outputNames)) {}

InputOpening VirtualMidi::OpenInput(int index, MidiInputHandler handler, void* context) {
    log_->RecordCall("open in " + std::to_string(index));
    auto input = std::make_unique<VirtualInput>(log_, handler, context);
    std::lock_guard lock(log_->mutex_);
    log_->input_ = input.get();
    return input;
}

OutputOpening VirtualMidi::OpenOutput(int index) {
    log_->RecordCall("open out " + std::to_string(index));
    return std::make_unique<VirtualOutput>(log_);
}

}  // namespace tap
