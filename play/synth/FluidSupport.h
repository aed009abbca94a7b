#pragma once
// What the live synthesizer and the offline renderer share: the sound font, the settings that
// make both sound alike, the MIDI short messages applied to a synth, and the library's log.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
// thread: the one thread that uses synth (the synth's own lock is off; see BuiltInSynth)
void ApplyShortMessage(fluid_synth_t* synth, std::uint32_t message) noexcept;

// The library's log is one for the whole process, by the library's design. We never let it
// write to the terminal: its messages are dropped, except while a LibraryErrors collects them
// (opening an audio device), so that the person can be told why a device would not open.
void RouteLibraryLog();

// Collects the errors the library reports while it lives; window thread.
class LibraryErrors {
public:
    LibraryErrors();
    ~LibraryErrors();  // the library's messages are dropped again
    LibraryErrors(const LibraryErrors&) = delete;
    LibraryErrors& operator=(const LibraryErrors&) = delete;

    // The last error reported since the previous call (empty when none).
    std::string TakeLast();
    // The warnings reported since the previous call, in order.
    std::vector<std::string> TakeWarnings();

private:
    static void Collect(int level, const char* message, void* self);

    std::mutex mutex_;  // the library may report from its own threads
    std::string last_;
    std::vector<std::string> warnings_;
};

}  // namespace tap::synth
