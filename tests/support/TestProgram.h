#pragma once
// A fresh Program with a scripted Ui and the virtual MIDI backend (one input, one output).
#include <memory>

#include "ScriptedUi.h"
#include "program/Program.h"
#include "play/devices/VirtualMidi.h"

namespace tap::test {

struct TestProgram {
    ScriptedUi ui;
    std::shared_ptr<VirtualMidiLog> midiLog = std::make_shared<VirtualMidiLog>();
    Program p{ui};

    TestProgram() { p.midi.AddBackend(std::make_unique<VirtualMidi>(midiLog)); }
};

}  // namespace tap::test
