#pragma once
// The built-in synthesizer: an output device that sounds what the engine sends through a
// General MIDI sound font on the computer's own audio, for a player without a synthesiser.
// The sound font is read once, at the first opening; the audio device is taken while the
// output is open and given back when it closes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "play/devices/MidiDevices.h"
#include "play/synth/AudioPaths.h"

namespace tap {

inline constexpr const char* kBuiltInSynthName = "Built-in synthesizer";

// The General MIDI sound font from the system's packages: the larger, fuller one when it is
// installed, else the small default one; empty when neither is there.
std::string FindSoundFont();

// The audio drivers this system's synthesizer library offers among those the path table knows
// (KnownAudioDrivers), in the order LowLatencyPaths tries them.
std::vector<std::string> AudioDriversToTry();

struct SynthOptions {
    std::vector<std::string> drivers = AudioDriversToTry();
    std::string soundFont = FindSoundFont();
    double sampleRate = 48000;
    // The JACK server running at the moment of opening, if any (none: JACK is not tried).
    std::function<std::optional<JackServerFormat>()> jackServer;
};

class BuiltInSynth : public MidiBackend {
public:
    // An opening that fails says why in its result: no audio device (naming the drivers
    // tried), or no sound font; the rest of the program carries on.
    // Told (window thread) at each opening which path opened, as DescribeAudioPath says it.
    using OpenedReporter = std::function<void(const std::string& text)>;

    explicit BuiltInSynth(SynthOptions options = {}, OpenedReporter opened = nullptr);
    ~BuiltInSynth() override;

    std::vector<std::string> InputNames() override { return {}; }
    std::vector<std::string> OutputNames() override { return {kBuiltInSynthName}; }
    InputOpening OpenInput(int, MidiInputHandler, void*) override { return nullptr; }
    OutputOpening OpenOutput(int index) override;

    // Reads the sound font on a thread of its own now, so the first opening need not wait for
    // it (a full General MIDI font takes a second or two). Call once, from the window thread.
    void Preload();

    // The audio driver of the last successful opening ("" before one).
    const std::string& AudioDriver() const { return driverInUse_; }
    // The path of the last successful opening.
    const std::optional<AudioPath>& OpenedPath() const { return pathInUse_; }

private:
    struct Sound;
    void Load();

    OpenedReporter opened_;
    SynthOptions options_;
    std::unique_ptr<Sound> sound_;  // settings and synth, made by Preload or the first opening
    std::string loadProblem_;
    std::thread loading_;
    std::string driverInUse_;
    std::optional<AudioPath> pathInUse_;
};

// The message for a synthesizer that found no audio device, naming the drivers tried.
std::string NoAudioDeviceMessage(const std::vector<std::string>& tried, const std::string& detail);

}  // namespace tap
