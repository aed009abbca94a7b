#pragma once
// MIDI through a JACK server with one client of our own that has one input and one output port.
// The device lists show the other clients' MIDI ports by their full names ("client:port");
// opening a device connects our port to it.
//
// Why a backend of its own: in the process callback each incoming event is handed to the input
// handler at once, and whatever the handler sends through our output port is written into the
// same cycle at the same frame offset, so a key press reaches the synthesiser in the cycle it
// arrived. Messages sent from any other thread (Local Control, note-offs when playing stops)
// are queued without locks and written at the start of the next cycle.
//
// A server is never started on our behalf: without a running server the lists are empty and
// nothing can be opened.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/devices/MidiDevices.h"

namespace tap {

class JackMidi : public MidiBackend {
public:
    // serverName empty = the default server (or the one JACK_DEFAULT_SERVER names).
    explicit JackMidi(std::string clientName = "tapaccordo", std::string serverName = {});
    ~JackMidi() override;
    JackMidi(const JackMidi&) = delete;
    JackMidi& operator=(const JackMidi&) = delete;

    // Window thread. Each call asks the server again (and connects to it if it has appeared
    // since); an index passed to OpenInput/OpenOutput refers to the list returned last.
    std::vector<std::string> InputNames() override;
    std::vector<std::string> OutputNames() override;
    InputOpening OpenInput(int index, MidiInputHandler handler, void* context) override;
    OutputOpening OpenOutput(int index) override;

    // Window thread. True when our client is registered with a running server (tries to connect
    // when it is not).
    bool Connect();
    // Full names of our own ports ("tapaccordo:midi_in"), empty while not connected.
    std::string InputPortName() const;
    std::string OutputPortName() const;

    // Messages that could not be written: queue or port buffer full, or not a short message.
    std::uint64_t DroppedMessages() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tap
