// tapaccordo-cli play PIECE TAPS: plays a recorded tapping through the real engine, headless.
// The virtual devices stand in for keyboard and synthesiser; every message the engine sends
// is printed with the time of the tap that caused it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CliArgs.h"
#include "CliCommands.h"
#include "CliOutputFile.h"
#include "CliPiece.h"
#include "CliSentNotes.h"
#include "CliTaps.h"
#include "CliPerformance.h"
#include "CliUi.h"
#include "CliVoiceOptions.h"
#include "commands/Accompaniment.h"
#include "commands/PlayCommands.h"
#include "commands/PracticeCommands.h"
#include "play/devices/VirtualMidi.h"
#include "play/synth/OfflineRender.h"
#include "score/NumberText.h"
#include "score/TextLines.h"

namespace tap::cli {

const std::string kPlayUsage =
    "play PIECE TAPS [--bar B] [--two-hands SPLIT] [--loop A-B] [--accompany left|right] [--count-in] [--metronome] "
    "[--mid OUT.mid] [--wav OUT.wav] [--right V] [--left V] [--hands-by-pitch NOTE] [--note-divisor N] [--time-units T] "
    "[--all-notes] [--joined B-E]...   "
    "play the taps of TAPS on PIECE (a music file or a score dump), print every message sent, save the performance "
    "as a MIDI file and sound it through the built-in synthesizer into a WAV file; --loop plays bars A to B over and "
    "over, --accompany (with --two-hands) lets the program play that hand in the tempo of the taps, --count-in "
    "gives one bar of clicks before it from time 0 of TAPS, and --metronome clicks the piece's beats with it on "
    "channel 10";

namespace {

struct PlayOptions {
    std::string piece;
    std::string taps;
    std::string bar;         // empty: "Start playing"; otherwise "Go to bar" answered with it
    std::string splitNote;   // empty: the hands as the settings start; otherwise two hands
    std::string midiFile;    // empty: none; otherwise the performance is saved there
    std::string wavFile;     // empty: none; otherwise what was sent is rendered there
    VoiceOptions voices;     // hand and import options, applied after the open
    std::string loop;        // empty: none; otherwise "A-B", as typed into the loop control
    int accompaniedHand = -1;  // the hand the program plays; -1: none
    bool metronome = false;    // the accompaniment clicks the beats
    bool countIn = false;      // the accompaniment begins with a bar of clicks, playing starting at 0
};

// What "Start playing" (or "Go to bar"), the taps and "Stop playing" send, each message with
// the time of the tap that caused it; the start's messages carry the first tap's time (0 with a
// count-in, which leads to the player's first tap) and the stop's the last one's. With an accompanied hand, accompaniment receives what the program
// plays of it in the tempo of the player's presses, set up as the window sets it up when
// playing starts. False when playing could not start.
bool PlayTaps(Program& p, VirtualMidiLog& log, const PlayOptions& options, CliUi& ui,
              const std::vector<TimedMessage>& taps, std::vector<TimedMessage>& sent, TapClock& clock,
              std::vector<SentNote>& accompaniment) {
    const std::int64_t firstMs = taps.empty() ? 0 : taps.front().ms;
    const std::int64_t lastMs = taps.empty() ? 0 : taps.back().ms;
    std::size_t seen = 0;
    auto collect = [&](std::int64_t ms) {
        const auto messages = log.Sent();
        for (; seen < messages.size(); ++seen) sent.push_back({ms, messages[seen]});
    };

    const std::int64_t startMs = options.countIn ? 0 : firstMs;
    clock.Set(startMs);
    if (!options.loop.empty() && !SetLoopBars(p, options.loop)) return false;
    if (options.bar.empty()) {
        StartPlaying(p);
    } else {
        ui.inputAnswers.push_back(options.bar);
        GoToBar(p);
    }
    const bool started = p.form.Command2.Enabled();
    collect(startMs);
    if (started) {
        // The accompaniment is worked out offline afterwards, from the presses the engine kept.
        const int hand = options.accompaniedHand;
        std::optional<Accompanist> accompanist;
        p.settings.Metronome = options.metronome;
        p.settings.CountIn = options.countIn;
        if (hand >= 0) accompanist.emplace(AccompanistFor(p, hand));
        p.live.AccompaniedHand.store(hand);
        for (const TimedMessage& tap : taps) {
            clock.Set(tap.ms);
            log.Deliver({tap.message});
            collect(tap.ms);
        }
        std::vector<PlayerTap> presses;
        for (PlayerTap press; p.live.PlayerPresses.Pop(press);) presses.push_back(press);
        if (accompanist) accompaniment = AccompanyOffline(*accompanist, presses);
    }
    clock.Set(lastMs);
    StopPlaying(p);
    collect(lastMs);
    return started;
}

// False, with error saying why, for a wrong command line.
bool ParseOptions(const Args& args, PlayOptions& options, std::string& error) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionTaken voiceOption = TakeVoiceOption(args, i, options.voices, error);
        if (voiceOption == OptionTaken::Bad) return false;
        if (voiceOption == OptionTaken::Yes) continue;
        const std::string& word = args[i];
        if (word == "--bar") {
            if (!NextBar(args, i, options.bar, error)) return false;
        } else if (word == "--two-hands") {
            if (!NextSplitNote(args, i, options.splitNote, error)) return false;
        } else if (word == "--mid") {
            if (!NextValue(args, i, options.midiFile, error)) return false;
        } else if (word == "--wav") {
            if (!NextValue(args, i, options.wavFile, error)) return false;
        } else if (word == "--loop") {
            if (!NextValue(args, i, options.loop, error)) return false;
        } else if (word == "--metronome") {
            options.metronome = true;
        } else if (word == "--count-in") {
            options.countIn = true;
        } else if (word == "--accompany") {
            if (!NextAccompaniedHand(args, i, options.accompaniedHand, error)) return false;
        } else if (IsOptionWord(word)) {
            error = NotAnOptionOf("play", word);
            return false;
        } else {
            positional.push_back(word);
        }
    }
    if (positional.size() != 2) {
        error = WrongFiles("play", "a PIECE and a TAPS file", positional.size());
        return false;
    }
    if (options.accompaniedHand >= 0 && options.splitNote.empty() && options.voices.byPitch.empty()) {
        error = kAccompanyNeedsTwoHands;
        return false;
    }
    if (options.countIn && options.accompaniedHand < 0) {
        error = "--count-in leads into the accompaniment: it needs --accompany left|right";
        return false;
    }
    options.piece = positional[0];
    options.taps = positional[1];
    return true;
}

}  // namespace

int RunPlay(const Args& args) {
    PlayOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        if (!error.empty()) std::cerr << "tapaccordo-cli play: " << error << '\n';
        std::cerr << "usage: tapaccordo-cli " << kPlayUsage << '\n';
        return 2;
    }
    for (const std::string* output : {&options.wavFile, &options.midiFile})
        if (!OutputSparesInputs(*output, {options.piece, options.taps}, "play")) return 1;
    std::vector<TimedMessage> taps;
    if (!ReadTapFile(options.taps, "play", taps)) return 1;

    CliUi ui;
    Program p(ui);
    const std::shared_ptr<VirtualMidiLog> log = StartWithVirtualDevices(p);
    // A refused piece still plays: "Start playing" then says that it found no notes.
    if (LoadPieceForCli(p, options.piece, ui) == PieceLoad::Unreadable) return 1;
    if (!ApplyVoiceOptions(p, ui, options.voices)) return 1;
    if (!options.splitNote.empty()) {
        // The hands stay as the piece holds them; only the keyboard is split.
        p.settings.SplitNoteText = options.splitNote;
        p.live.SplitNote = LeadingNumber(options.splitNote);
        p.live.TwoHands = true;
    }

    if (!options.bar.empty() && !BarWithinPiece(p, options.bar, "play")) return 1;

    std::vector<TimedMessage> sent;
    TapClock clock;
    clock.Attach(p);
    std::vector<SentNote> accompaniment;
    const bool started = PlayTaps(p, *log, options, ui, taps, sent, clock, accompaniment);
    if (options.accompaniedHand >= 0 && started) {
        for (const SentNote& note : accompaniment)
            sent.push_back({(note.ns + 500000) / 1000000, note.message});
        std::stable_sort(sent.begin(), sent.end(),
                         [](const TimedMessage& a, const TimedMessage& b) { return a.ms < b.ms; });
    }
    for (const TimedMessage& m : sent) {
        std::printf("%lld %02X %02X %02X\n", static_cast<long long>(m.ms), m.message & 0xFF,
                    (m.message >> 8) & 0xFF, (m.message >> 16) & 0xFF);
    }
    if (!started) return 1;
    if (!options.midiFile.empty()) {
        // The recorder kept what the engine sent; the accompaniment was worked out beside it.
        if (options.accompaniedHand < 0) {
            if (!SavePerformanceForCli(p, ui, options.midiFile)) return 1;
        } else {
            std::vector<SentNote> both;
            for (const TimedMessage& m : sent) both.push_back({m.ms * 1000000, m.message});
            if (!WriteSentNotesMidi(both, options.midiFile, "play")) return 1;
        }
    }
    if (!options.wavFile.empty()) {
        std::vector<tap::TimedMessage> sound;
        for (const TimedMessage& m : sent) sound.push_back({m.ms, m.message});
        const Rendering rendering = RenderOffline(sound);
        std::string problem = rendering.problem;
        if (problem.empty()) WriteWav(options.wavFile, rendering, &problem);
        if (!problem.empty()) {
            std::cerr << "tapaccordo-cli play: " << problem << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace tap::cli
