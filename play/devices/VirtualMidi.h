#pragma once
// A MIDI backend without hardware, for tests and the command-line tool: scripted input messages
// reach the handler on a thread of their own, as from a driver, and everything sent or called
// is recorded in order.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "play/devices/MidiDevices.h"

namespace tap {

// What the virtual devices saw; shared between the backend and the test that drives it.
class VirtualMidiLog {
public:
    // Every output message, in order.
    std::vector<std::uint32_t> Sent() const;
    // Every device call, in order: "open in N", "start", "reset", "stop", "close in",
    // "open out N", "close out", and "send XXXXXX" (hex) for each message.
    std::vector<std::string> Calls() const;
    void ClearRecords();

    // Queues messages for the open input and waits until the driver thread has handed each to
    // the handler (or dropped it because the input is not started). Returns at once when no
    // input is open; any thread may call it, also while another closes the input (the
    // messages not yet handled are then dropped).
    void Deliver(const std::vector<std::uint32_t>& messages);

    // Called by the ports.
    void RecordCall(std::string call);
    void RecordSend(std::uint32_t message);

private:
    friend class VirtualInput;
    friend class VirtualMidi;
    mutable std::mutex mutex_;
    std::condition_variable released_;  // a delivery has left its input
    std::vector<std::uint32_t> sent_;
    std::vector<std::string> calls_;
    class VirtualInput* input_ = nullptr;
};

class VirtualMidi : public MidiBackend {
public:
    explicit VirtualMidi(std::shared_ptr<VirtualMidiLog> log,
                         std::vector<std::string> inputNames = {"Virtual keyboard"},
                         std::vector<std::string> outputNames = {"Virtual synth"});

    std::vector<std::string> InputNames() override { return inputNames_; }
    std::vector<std::string> OutputNames() override { return outputNames_; }
    InputOpening OpenInput(int index, MidiInputHandler handler, void* context) override;
    OutputOpening OpenOutput(int index) override;

private:
    std::shared_ptr<VirtualMidiLog> log_;
    std::vector<std::string> inputNames_;
    std::vector<std::string> outputNames_;
};

}  // namespace tap
