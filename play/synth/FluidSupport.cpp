#include "play/synth/FluidSupport.h"

namespace tap::synth {

namespace {

void DropLog(int, const char*, void*) {}

void RouteEveryLevel(fluid_log_function_t function, void* data) {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, function, data);
}

}  // namespace

void RouteLibraryLog() { RouteEveryLevel(&DropLog, nullptr); }

LibraryErrors::LibraryErrors() { RouteEveryLevel(&LibraryErrors::Collect, this); }

LibraryErrors::~LibraryErrors() { RouteLibraryLog(); }

void LibraryErrors::Collect(int level, const char* message, void* self) {
    auto* errors = static_cast<LibraryErrors*>(self);
    std::lock_guard lock(errors->mutex_);
    if (level == FLUID_WARN) errors->warnings_.emplace_back(message != nullptr ? message : "");
    if (level != FLUID_PANIC && level != FLUID_ERR) return;
    errors->last_ = message != nullptr ? message : "";
}

std::vector<std::string> LibraryErrors::TakeWarnings() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(warnings_);
    return taken;
}

std::string LibraryErrors::TakeLast() {
    std::lock_guard lock(mutex_);
    std::string taken;
    taken.swap(last_);
    return taken;
}

SettingsPtr NewSettings(double sampleRate) {
    RouteLibraryLog();
    SettingsPtr settings(new_fluid_settings());
    if (!settings) return settings;
    fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
    // One player plays one chord at a time: a louder mix than the library's quiet default.
    fluid_settings_setnum(settings.get(), "synth.gain", 0.6);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    // Each synth is used by one thread at a time: the offline renderer's own, or the live
    // synthesizer's audio thread, to which messages travel through a lock-free queue. The
    // library's own lock would otherwise be taken on the MIDI thread for every note.
    fluid_settings_setint(settings.get(), "synth.threadsafe-api", 0);
    return settings;
}

SynthPtr NewSynth(fluid_settings_t* settings, const std::string& soundFont, std::string* problem) {
    if (settings == nullptr) {
        *problem = "The built-in synthesizer could not be set up.";
        return nullptr;
    }
    if (soundFont.empty()) {
        *problem = "The built-in synthesizer found no General MIDI sound font. Install the package "
                   "fluid-soundfont-gm (or timgm6mb-soundfont).";
        return nullptr;
    }
    SynthPtr synth(new_fluid_synth(settings));
    if (!synth) {
        *problem = "The built-in synthesizer could not be set up.";
        return nullptr;
    }
    if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        *problem = "The built-in synthesizer could not read the sound font " + soundFont + ".";
        return nullptr;
    }
    return synth;
}

void ApplyShortMessage(fluid_synth_t* synth, std::uint32_t message) noexcept {
    const int status = static_cast<int>(message & 0xF0u);
    const int channel = static_cast<int>(message & 0x0Fu);
    const int data1 = static_cast<int>(message >> 8 & 0x7Fu);
    const int data2 = static_cast<int>(message >> 16 & 0x7Fu);
    switch (status) {
        case 0x80: fluid_synth_noteoff(synth, channel, data1); break;
        case 0x90:
            // A note-on with velocity 0 is a note-off (the library knows, but says so as an error).
            if (data2 == 0) fluid_synth_noteoff(synth, channel, data1);
            else fluid_synth_noteon(synth, channel, data1, data2);
            break;
        case 0xA0: fluid_synth_key_pressure(synth, channel, data1, data2); break;
        case 0xB0: fluid_synth_cc(synth, channel, data1, data2); break;
        case 0xC0: fluid_synth_program_change(synth, channel, data1); break;
        case 0xD0: fluid_synth_channel_pressure(synth, channel, data1); break;
        case 0xE0: fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7); break;
        default: break;  // data bytes without status, system messages
    }
}

}  // namespace tap::synth
