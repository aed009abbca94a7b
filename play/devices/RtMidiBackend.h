#pragma once
// The system's MIDI ports through RtMidi, one backend per API (ALSA sequencer, JACK). A
// missing sequencer or server gives empty device lists; no RtMidi exception leaves this layer
// and RtMidi never prints.
#include <memory>
#include <string>

#include "play/devices/MidiDevices.h"

namespace tap {

enum class RtMidiSystem { AlsaSequencer, Jack };

// The backend of one API. Its device names carry the API's name in front ("ALSA: ...").
// Creating a JACK backend never starts a JACK server.
std::unique_ptr<MidiBackend> MakeRtMidiBackend(RtMidiSystem system);

}  // namespace tap
