#include "play/synth/BuiltInSynth.h"

#include <cstdlib>
#include <filesystem>

#include "play/synth/FluidSupport.h"
#include "play/devices/MessageQueue.h"

namespace tap {

namespace {

constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

struct DriverDeleter {
    void operator()(fluid_audio_driver_t* driver) const { delete_fluid_audio_driver(driver); }
};
using DriverPtr = std::unique_ptr<fluid_audio_driver_t, DriverDeleter>;

void CollectOption(void* data, const char*, const char* option) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(option);
}

}  // namespace

std::string FindSoundFont() {
    std::error_code error;
    for (const char* path : kSoundFonts)
        if (std::filesystem::is_regular_file(path, error)) return path;
    return {};
}

std::vector<std::string> AudioDriversToTry() {
    synth::RouteLibraryLog();
    synth::SettingsPtr settings(new_fluid_settings());
    std::vector<std::string> offered;
    if (settings) fluid_settings_foreach_option(settings.get(), "audio.driver", &offered, &CollectOption);
    return KnownAudioDrivers(offered);
}

std::string NoAudioDeviceMessage(const std::vector<std::string>& tried, const std::string& detail) {
    std::string text = "The built-in synthesizer could not open an audio device";
    if (tried.empty()) {
        text += ": this system offers none of " + KnownAudioDriversText() + ".";
    } else {
        text += " (tried ";
        for (std::size_t i = 0; i < tried.size(); ++i) text += (i == 0 ? "" : ", ") + tried[i];
        text += ").";
    }
    if (!detail.empty()) text += "\r\n" + detail;
    text += "\r\nPlaying goes on without its sound: stop, then choose another output device, or "
            "start the computer's sound and start playing again.";
    return text;
}

struct BuiltInSynth::Sound {
    synth::SettingsPtr settings;
    synth::SynthPtr synth;
};

namespace {

// Messages reach the synth only on the audio thread, at the start of each block: the players'
// threads push into a lock-free queue and never touch the synth, which is why the synth can run
// without its own lock. A block is 128 frames, so a message waits at most 2.7 ms at 48 kHz.
class SynthOutput : public MidiOutputPort {
public:
    explicit SynthOutput(fluid_synth_t* synth) : synth_(synth) {}
    ~SynthOutput() override {
        driver_.reset();  // no rendering after this: the synth is the window thread's again
        fluid_synth_all_sounds_off(synth_, -1);
    }
    // Window thread, once: starts the audio thread, which calls Render.
    bool Start(fluid_settings_t* settings) {
        driver_.reset(new_fluid_audio_driver2(settings, &SynthOutput::Render, this));
        return driver_ != nullptr;
    }
    // Any thread that plays: no lock, no allocation.
    void SendShort(std::uint32_t message) noexcept override { queue_.Push(message); }

private:
    static int Render(void* data, int frames, int effectCount, float* effects[], int outCount, float* out[]) {
        auto* self = static_cast<SynthOutput*>(data);
        std::uint32_t message = 0;
        while (self->queue_.Pop(message)) synth::ApplyShortMessage(self->synth_, message);
        if (effectCount == 0) {
            // Drivers without buffers of their own for the effects get them mixed into the dry sound.
            float* mixed[4] = {out[0], out[1], out[0], out[1]};
            return fluid_synth_process(self->synth_, frames, 4, mixed, outCount, out);
        }
        return fluid_synth_process(self->synth_, frames, effectCount, effects, outCount, out);
    }

    fluid_synth_t* synth_;
    MessageQueue<1024> queue_;
    DriverPtr driver_;  // last member: destroyed, and so stopped, before the queue
};

}  // namespace

BuiltInSynth::BuiltInSynth(SynthOptions options, OpenedReporter opened)
    : opened_(std::move(opened)), options_(std::move(options)) {}

BuiltInSynth::~BuiltInSynth() {
    if (loading_.joinable()) loading_.join();
}

void BuiltInSynth::Preload() {
    if (loading_.joinable() || sound_) return;
    loading_ = std::thread([this] { Load(); });
}

void BuiltInSynth::Load() {
    auto sound = std::make_unique<Sound>();
    sound->settings = synth::NewSettings(options_.sampleRate);
    sound->synth = synth::NewSynth(sound->settings.get(), options_.soundFont, &loadProblem_);
    if (sound->synth) {
        fluid_settings_setint(sound->settings.get(), "audio.jack.autoconnect", 1);
        fluid_settings_setstr(sound->settings.get(), "audio.jack.id", "Tapaccordo");
        fluid_settings_setstr(sound->settings.get(), "audio.pulseaudio.media-role", "music");
    }
    sound_ = std::move(sound);
}

OutputOpening BuiltInSynth::OpenOutput(int index) {
    if (index != 0) return nullptr;
    if (loading_.joinable()) loading_.join();
    if (!sound_) Load();
    if (!sound_->synth) {
        const std::string problem = loadProblem_;
        sound_.reset();  // the font may be installed by the next attempt
        return OutputOpening::Refused(problem);
    }
    // Every opening starts from a silent synth with its controllers at rest.
    fluid_synth_system_reset(sound_->synth.get());

    synth::LibraryErrors errors;
    std::string detail;
    std::unique_ptr<SynthOutput> output;
    fluid_settings_t* settings = sound_->settings.get();
    const std::vector<AudioPath> paths =
        LowLatencyPaths(options_.drivers, options_.jackServer ? options_.jackServer() : std::nullopt);
    const auto opened = OpenFirstPath(paths, [&](const AudioPath& path) {
        // A JACK client would otherwise start a server of its own, which takes seconds and,
        // on a desktop whose sound is not JACK's, fails or takes the sound card from it.
        if (path.driver == "jack") setenv("JACK_NO_START_SERVER", "1", 0);
        fluid_settings_setstr(settings, "audio.driver", path.driver.c_str());
        fluid_settings_setint(settings, "audio.period-size", path.periodFrames);
        fluid_settings_setint(settings, "audio.periods", path.periods);
        if (path.driver == "alsa") fluid_settings_setstr(settings, "audio.alsa.device", path.device.c_str());
        output = std::make_unique<SynthOutput>(sound_->synth.get());
        const bool started = output->Start(settings);
        const std::string error = errors.TakeLast();
        if (!error.empty()) detail = error;
        return started;
    });
    if (!opened) {
        std::vector<std::string> tried;
        for (const AudioPath& path : paths) tried.push_back(path.driver);
        return OutputOpening::Refused(NoAudioDeviceMessage(tried, detail));
    }
    pathInUse_ = paths[*opened];
    driverInUse_ = pathInUse_->driver;
    if (opened_) opened_(std::string(kBuiltInSynthName) + ": " + DescribeAudioPath(*pathInUse_));
    return output;
}

}  // namespace tap
