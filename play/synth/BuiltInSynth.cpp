#include "play/synth/BuiltInSynth.h"

#include <algorithm>
#include <cstdio>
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
    double sampleRate = 0;
};

namespace {

// Messages reach the synth only on the thread that renders, at the start of each block: the
// players' threads push into a lock-free queue and never touch the synth, which is why the synth
// can run without its own lock. Rendered either by the synthesizer library's audio driver, or in
// the cycle of the program's own JACK client after the engine has handled that cycle's keys.
class SynthOutput : public MidiOutputPort, public CycleRenderer {
public:
    explicit SynthOutput(std::shared_ptr<BuiltInSynth::Sound> sound)
        : sound_(std::move(sound)), synth_(sound_->synth.get()) {}
    ~SynthOutput() override {
        // No rendering after this: the synth is the window thread's again.
        driver_.reset();
        if (host_) host_->DetachRenderer();
        fluid_synth_all_sounds_off(synth_, -1);
    }
    // Window thread, once: starts the library's audio thread, which calls Render.
    bool StartDriver(fluid_settings_t* settings) {
        driver_.reset(new_fluid_audio_driver2(settings, &SynthOutput::Render, this));
        return driver_ != nullptr;
    }
    // Window thread, once: renders in the host's cycle from now on.
    std::optional<CycleAudioFormat> StartInCycle(CycleAudioHost& host) {
        auto format = host.AttachRenderer(*this);
        if (format) host_ = &host;
        return format;
    }
    // Any thread that plays: no lock, no allocation.
    void SendShort(std::uint32_t message) noexcept override { queue_.Push(message); }

    void RenderCycle(float* left, float* right, int frames) noexcept override {  // thread: the host's cycle
        TakeMessages();
        fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1);
    }

private:
    void TakeMessages() noexcept {
        std::uint32_t message = 0;
        while (queue_.Pop(message)) synth::ApplyShortMessage(synth_, message);
    }

    static int Render(void* data, int frames, int effectCount, float* effects[], int outCount, float* out[]) {
        auto* self = static_cast<SynthOutput*>(data);  // thread: the library's audio thread
        self->TakeMessages();
        if (effectCount == 0) {
            // Drivers without buffers of their own for the effects get them mixed into the dry sound.
            float* mixed[4] = {out[0], out[1], out[0], out[1]};
            return fluid_synth_process(self->synth_, frames, 4, mixed, outCount, out);
        }
        return fluid_synth_process(self->synth_, frames, effectCount, effects, outCount, out);
    }

    std::shared_ptr<BuiltInSynth::Sound> sound_;  // kept while this output renders it
    fluid_synth_t* synth_;
    MessageQueue<1024> queue_;
    CycleAudioHost* host_ = nullptr;
    DriverPtr driver_;  // last member: destroyed, and so stopped, before the queue
};

// What the library said it granted in place of what was asked, by its warnings while the
// device opened: the ALSA driver says so when the card changes the period or their count.
void ApplyGranted(const std::vector<std::string>& warnings, AudioPath& path) {
    for (const std::string& warning : warnings) {
        int asked = 0;
        int got = 0;
        if (std::sscanf(warning.c_str(), "Requested a period size of %d, got %d instead", &asked, &got) == 2)
            path.periodFrames = got;
        else if (std::sscanf(warning.c_str(), "Requested %d periods, got %d instead", &asked, &got) == 2)
            path.periods = got;
    }
}

}  // namespace

BuiltInSynth::BuiltInSynth(SynthOptions options, OpenedReporter opened)
    : opened_(std::move(opened)), options_(std::move(options)) {
    if (!options_.jackServer && options_.cycleHost != nullptr) {
        CycleAudioHost* host = options_.cycleHost;
        options_.jackServer = [host]() -> std::optional<JackServerFormat> {
            const auto format = host->CycleFormat();
            if (!format) return std::nullopt;
            return JackServerFormat{format->periodFrames, format->sampleRate};
        };
    }
}

BuiltInSynth::~BuiltInSynth() {
    if (loading_.joinable()) loading_.join();
}

void BuiltInSynth::Preload() {
    if (loading_.joinable() || sound_) return;
    loading_ = std::thread([this] { sound_ = Load(options_.soundFont, options_.sampleRate, &loadProblem_); });
}

std::shared_ptr<BuiltInSynth::Sound> BuiltInSynth::Load(const std::string& soundFont, double sampleRate,
                                                        std::string* problem) const {
    auto sound = std::make_shared<Sound>();
    sound->sampleRate = sampleRate;
    sound->settings = synth::NewSettings(sampleRate);
    sound->synth = synth::NewSynth(sound->settings.get(), soundFont, problem);
    if (sound->synth) {
        fluid_settings_setint(sound->settings.get(), "audio.jack.autoconnect", 1);
        fluid_settings_setstr(sound->settings.get(), "audio.jack.id", "Tapaccordo");
        fluid_settings_setstr(sound->settings.get(), "audio.pulseaudio.media-role", "music");
    }
    return sound;
}

std::string BuiltInSynth::UseSoundFont(const std::string& path) {
    if (loading_.joinable()) loading_.join();
    const std::string keeps = " The built-in synthesizer keeps the sound it has.";
    if (!fluid_is_soundfont(path.c_str())) return "\"" + path + "\" is not a SoundFont file (.sf2 or .sf3)." + keeps;
    std::string problem;
    auto sound = Load(path, sound_ ? sound_->sampleRate : options_.sampleRate, &problem);
    if (!sound->synth) return problem + keeps;
    // An output open now keeps the sound it renders until it closes; the next opening has this one.
    sound_ = std::move(sound);
    loadProblem_.clear();
    options_.soundFont = path;
    return {};
}

OutputOpening BuiltInSynth::OpenOutput(int index) {
    if (index != 0) return nullptr;
    if (loading_.joinable()) loading_.join();
    if (!sound_) sound_ = Load(options_.soundFont, options_.sampleRate, &loadProblem_);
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
    std::vector<AudioPath> paths =
        LowLatencyPaths(options_.drivers, options_.jackServer ? options_.jackServer() : std::nullopt);
    const auto opened = OpenFirstPath(paths, [&](AudioPath& path) {
        // The synth's rate is set at its making: a JACK server at another rate needs another.
        if (path.sampleRate > 0 && path.sampleRate != sound_->sampleRate) {
            std::string problem;
            auto atRate = Load(options_.soundFont, path.sampleRate, &problem);
            if (!atRate->synth) return false;
            sound_ = std::move(atRate);
        }
        fluid_settings_t* settings = sound_->settings.get();
        output = std::make_unique<SynthOutput>(sound_);
        if (path.driver == "jack" && options_.cycleHost != nullptr) {
            const auto format = output->StartInCycle(*options_.cycleHost);
            if (!format) return false;
            path.periodFrames = format->periodFrames;
            if (format->playbackLatencyFrames > 0 && format->periodFrames > 0)
                path.periods = std::max(1, format->playbackLatencyFrames / format->periodFrames);
            path.granted = true;
            return true;
        }
        // A JACK client would otherwise start a server of its own, which takes seconds and,
        // on a desktop whose sound is not JACK's, fails or takes the sound card from it.
        if (path.driver == "jack") setenv("JACK_NO_START_SERVER", "1", 0);
        fluid_settings_setstr(settings, "audio.driver", path.driver.c_str());
        fluid_settings_setint(settings, "audio.period-size", path.periodFrames);
        fluid_settings_setint(settings, "audio.periods", path.periods);
        if (path.driver == "alsa") fluid_settings_setstr(settings, "audio.alsa.device", path.device.c_str());
        const bool started = output->StartDriver(settings);
        const std::string error = errors.TakeLast();
        if (!error.empty()) detail = error;
        if (started && (path.driver == "alsa" || path.driver == "jack")) {
            // The ALSA driver warns when the card changes the buffer; JACK runs at its server's.
            ApplyGranted(errors.TakeWarnings(), path);
            path.granted = true;
        }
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
