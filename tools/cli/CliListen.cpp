// tapaccordo-cli listen PIECE: the passage "Listen from here" plays, offline: every message with
// its time, as a WAV file or as a MIDI file.
#include <iostream>
#include <string>

#include "CliArgs.h"
#include "CliCommands.h"
#include "CliOutputFile.h"
#include "CliPiece.h"
#include "CliSentNotes.h"
#include "CliUi.h"
#include "CliVoiceOptions.h"
#include "commands/PracticeCommands.h"
#include "commands/WindowCommands.h"
#include "play/TimedPlayer.h"
#include "score/StrictNumber.h"

namespace tap::cli {

// The text after "usage: tapaccordo-cli " for listen; RunListen prints it after every command-line
// error.
const std::string kListenUsage =
    "listen PIECE [--from B] [--tempo P] [--count-in] [--metronome] [--wav OUT.wav | --mid OUT.mid] [--right V] "
    "[--left V] ...   the piece from bar B (default 1) at P % of its tempo (25 to 200, default 100), as \"Listen "
    "from here\" plays it, after one bar of clicks (--count-in) and clicking its beats (--metronome) on channel 10: "
    "print every message with its time, or sound it into a WAV file, or save it as a MIDI file";

namespace {

// Parsed command line of listen; an empty wavFile or midiFile means that output was not asked for.
struct ListenOptions {
    std::string piece;
    int fromBar = 1;
    double tempoPercent = 100;
    bool countIn = false;
    bool metronome = false;
    std::string wavFile;
    std::string midiFile;
    VoiceOptions voices;
};

// False, with error saying why, for a wrong command line.
bool ParseOptions(const Args& args, ListenOptions& options, std::string& error) {
    // Words that are not options; exactly one, the piece, is allowed.
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The shared hand and import options are tried first, so TakeVoiceOption claims them
        // before the words of this subcommand; Bad means it took the word but its value was wrong,
        // and error says why.
        const OptionTaken voiceOption = TakeVoiceOption(args, i, options.voices, error);
        if (voiceOption == OptionTaken::Bad) return false;
        if (voiceOption == OptionTaken::Yes) continue;
        const std::string& word = args[i];
        std::string value;
        if (word == "--from") {
            std::int64_t bar = 0;
            // Accepted from 0 to kMaxBar; whether the bar exists in the piece is known only after
            // loading, in RunListen.
            if (!NextValue(args, i, value, error) || !ParseStrictInteger(value, 0, kMaxBar, "--from", bar, error))
                return false;
            options.fromBar = static_cast<int>(bar);
        } else if (word == "--tempo") {
            // Bounded by kMinTempoPercent and kMaxTempoPercent, which the usage text gives as 25
            // to 200.
            if (!NextValue(args, i, value, error) ||
                !ParseStrictNumber(value, kMinTempoPercent, kMaxTempoPercent, "--tempo", options.tempoPercent, error))
                return false;
        } else if (word == "--count-in") {
            options.countIn = true;
        } else if (word == "--metronome") {
            options.metronome = true;
        } else if (word == "--wav") {
            if (!NextValue(args, i, options.wavFile, error)) return false;
        } else if (word == "--mid") {
            if (!NextValue(args, i, options.midiFile, error)) return false;
        } else if (IsOptionWord(word)) {
            error = NotAnOptionOf("listen", word);
            return false;
        } else {
            positional.push_back(word);
        }
    }
    // WrongFiles is given how many file words were seen, for example 0 or 2.
    if (positional.size() != 1) {
        error = WrongFiles("listen", "one PIECE", positional.size());
        return false;
    }
    // Only one output can be written, so both together are refused here.
    if (!options.wavFile.empty() && !options.midiFile.empty()) {
        error = "--wav and --mid: listen writes one of them";
        return false;
    }
    options.piece = positional[0];
    return true;
}

}  // namespace

// Exit status 2 for a wrong command line, 1 for a failure after parsing, and 0 when the passage
// was printed or written.
int RunListen(const Args& args) {
    ListenOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        // error may be empty, and then only the usage line is printed.
        if (!error.empty()) std::cerr << "tapaccordo-cli listen: " << error << '\n';
        std::cerr << "usage: tapaccordo-cli " << kListenUsage << '\n';
        return 2;
    }
    // Both outputs are checked before anything is read; an empty one passes.
    for (const std::string* output : {&options.wavFile, &options.midiFile})
        if (!OutputSparesInputs(*output, {options.piece}, "listen")) return 1;
    CliUi ui;
    Program p(ui);
    WireHandlers(p);
    // A Refused piece ends the run as well; only a Read piece is played.
    if (LoadPieceForCli(p, options.piece, ui) != PieceLoad::Read) return 1;
    if (!ApplyVoiceOptions(p, ui, options.voices)) return 1;
    // The clicks are set on the program's settings before the passage is built from p below.
    p.settings.CountIn = options.countIn;
    p.settings.Metronome = options.metronome;
    // A score dump is read by ReadScoreDump alone and carries no chord times, so it cannot be
    // listened to.
    if (!p.times.Covers(p.score)) {
        std::cerr << "tapaccordo-cli listen: " << options.piece
                  << " holds no times of its chords (a score dump): open the music file instead\n";
        return 1;
    }
    // Bar 0 passes the parse, and so does any bar up to kMaxBar; only here can it be compared with
    // the loaded piece's LastBar.
    if (options.fromBar > p.score.LastBar) {
        std::cerr << "tapaccordo-cli listen: bar " << options.fromBar << " lies beyond the last bar, "
                  << p.score.LastBar << '\n';
        return 1;
    }
    const std::vector<SentNote> sent =
        PlayPassageOffline(ListeningPassage(p, options.fromBar, options.tempoPercent));
    // The parse allows at most one of the two files; with neither, every message is printed on
    // standard output.
    if (!options.wavFile.empty()) return WriteSentNotesWav(sent, options.wavFile, "listen") ? 0 : 1;
    if (!options.midiFile.empty()) return WriteSentNotesMidi(sent, options.midiFile, "listen") ? 0 : 1;
    PrintSentNotes(sent);
    return 0;
}

}  // namespace tap::cli
