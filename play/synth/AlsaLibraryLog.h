#pragma once
// The ALSA library writes its own error lines ("ALSA lib pcm.c:...: Unknown PCM sysdefault") to
// the terminal when a device does not open, both under the synthesizer's ALSA driver and under
// the MIDI library's sequencer. The program says why a device did not open in its own words.
namespace tap {

// Drops the ALSA library's error lines for the rest of the process; any thread, idempotent.
void SilenceAlsaLibrary();

}  // namespace tap
