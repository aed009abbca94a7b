// tapaccordo-cli listen PIECE: the passage "Listen from here" plays, offline: every message with
// its time, as a WAV file or as a MIDI file.
#include <charconv>
#include <iostream>
#include <string>

#include "CliCommands.h"
#include "CliPiece.h"
#include "CliSentNotes.h"
#include "CliUi.h"
#include "CliVoiceOptions.h"
#include "commands/PracticeCommands.h"
#include "commands/WindowCommands.h"
#include "play/TimedPlayer.h"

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

template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseOptions(const Args& args, ListenOptions& options) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionTaken voiceOption = TakeVoiceOption(args, i, options.voices);
        if (voiceOption == OptionTaken::Bad) return false;
        if (voiceOption == OptionTaken::Yes) continue;
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--from" && hasValue) {
            if (!ParseNumber(args[++i], options.fromBar) || options.fromBar < 0 || options.fromBar > kMaxBar)
                return false;
        } else if (args[i] == "--tempo" && hasValue) {
            if (!ParseNumber(args[++i], options.tempoPercent) || options.tempoPercent < kMinTempoPercent ||
                options.tempoPercent > kMaxTempoPercent)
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
    if (!ParseOptions(args, options)) {
        std::cerr << "usage: tapaccordo-cli " << kListenUsage << '\n';
        return 2;
    }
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
