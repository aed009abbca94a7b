#pragma once
// What the live synthesizer and the offline renderer share: the sound font, the settings that
// make both sound alike, the MIDI short messages applied to a synth, and the library's log.
#include <cstdint>
#include <memory>
#include <string>

#include <fluidsynth.h>

namespace tap::synth {

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
using SettingsPtr = std::unique_ptr<fluid_settings_t, SettingsDeleter>;
using SynthPtr = std::unique_ptr<fluid_synth_t, SynthDeleter>;

// Settings both synths start from: loudness, one rendering thread, the sample rate.
SettingsPtr NewSettings(double sampleRate);

// A synth with the sound font loaded; null with *problem set when the font cannot be read.
SynthPtr NewSynth(fluid_settings_t* settings, const std::string& soundFont, std::string* problem);

// Applies one packed short message (status | data1 << 8 | data2 << 16). Channel messages act
// on their channel; system messages have no meaning for the synth and are ignored.
// thread: any (the synth's API is thread-safe)
void ApplyShortMessage(fluid_synth_t* synth, std::uint32_t message) noexcept;

// The library reports through our own log: nothing goes to the terminal. The last error it
// gave (empty when none) tells the person why a device would not open.
void RouteLibraryLog();
std::string TakeLastLibraryError();

}  // namespace tap::synth
