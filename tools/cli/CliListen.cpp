// tapaccordo-cli listen PIECE: the passage "Listen from here" plays, offline: every message with
// its time, as a WAV file or as a MIDI file.
#include <iostream>
#include <string>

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

const std::string kListenUsage =
    "listen PIECE [--from B] [--tempo P] [--wav OUT.wav | --mid OUT.mid] [--right V] [--left V] ...   the piece "
    "from bar B (default 1) at P % of its tempo (25 to 200, default 100), as \"Listen from here\" plays it: print "
    "every message with its time, or sound it into a WAV file, or save it as a MIDI file";

namespace {

struct ListenOptions {
    std::string piece;
    int fromBar = 1;
    double tempoPercent = 100;
    std::string wavFile;
    std::string midiFile;
    VoiceOptions voices;
};

// False for a wrong command line; error says why when a value was refused.
bool ParseOptions(const Args& args, ListenOptions& options, std::string& error) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionTaken voiceOption = TakeVoiceOption(args, i, options.voices, error);
        if (voiceOption == OptionTaken::Bad) return false;
        if (voiceOption == OptionTaken::Yes) continue;
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--from" && hasValue) {
            std::int64_t bar = 0;
            if (!ParseStrictInteger(args[++i], 0, kMaxBar, "--from", bar, error)) return false;
            options.fromBar = static_cast<int>(bar);
        } else if (args[i] == "--tempo" && hasValue) {
            if (!ParseStrictNumber(args[++i], kMinTempoPercent, kMaxTempoPercent, "--tempo", options.tempoPercent,
                                   error))
                return false;
        } else if (args[i] == "--wav" && hasValue) {
            options.wavFile = args[++i];
        } else if (args[i] == "--mid" && hasValue) {
            options.midiFile = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1 || (!options.wavFile.empty() && !options.midiFile.empty())) return false;
    options.piece = positional[0];
    return true;
}

}  // namespace

int RunListen(const Args& args) {
    ListenOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        if (!error.empty()) std::cerr << "tapaccordo-cli listen: " << error << '\n';
        std::cerr << "usage: tapaccordo-cli " << kListenUsage << '\n';
        return 2;
    }
    for (const std::string* output : {&options.wavFile, &options.midiFile})
        if (!OutputSparesInputs(*output, {options.piece}, "listen")) return 1;
    CliUi ui;
    Program p(ui);
    WireHandlers(p);
    if (LoadPieceForCli(p, options.piece, ui) != PieceLoad::Read) return 1;
    if (!ApplyVoiceOptions(p, ui, options.voices)) return 1;
    if (!p.times.Covers(p.score)) {
        std::cerr << "tapaccordo-cli listen: " << options.piece
                  << " holds no times of its chords (a score dump): open the music file instead\n";
        return 1;
    }
    if (options.fromBar > p.score.LastBar) {
        std::cerr << "tapaccordo-cli listen: bar " << options.fromBar << " lies beyond the last bar, "
                  << p.score.LastBar << '\n';
        return 1;
    }
    const std::vector<SentNote> sent =
        PlayPassageOffline(ListeningPassage(p, options.fromBar, options.tempoPercent));
    if (!options.wavFile.empty()) return WriteSentNotesWav(sent, options.wavFile, "listen") ? 0 : 1;
    if (!options.midiFile.empty()) return WriteSentNotesMidi(sent, options.midiFile, "listen") ? 0 : 1;
    PrintSentNotes(sent);
    return 0;
}

}  // namespace tap::cli
