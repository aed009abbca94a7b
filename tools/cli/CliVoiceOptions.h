#pragma once
// The hand and import options of the subcommands that open a piece. Each is applied after the
// open exactly as the window's command would apply it: its questions are answered from the
// queue of CliUi and the control is clicked, so the piece is read again as it would be there.
#include <string>
#include <string_view>
#include <vector>

#include "CliCommands.h"
#include "CliUi.h"
#include "program/Program.h"

namespace tap::cli {

struct VoiceOptions {
    bool twoHands = false;          // --right or --left given
    std::string right = "0";        // voices of each hand, as typed in the Left hand + Right hand
    std::string left = "0";         //   questions ("0": none)
    bool setNoteDivisor = false;
    std::string noteDivisor;        // answer to "Minimum note/value"
    bool setTimeUnits = false;
    std::string timeUnits;          // answer to "Time signature"
    bool allNotes = false;          // ticks "Playing all notes"
    std::vector<std::string> joined;  // answers to "Variable Left/Right hands", in order
    std::string byPitch;            // answer to "Split by pitch"; empty: not chosen
};

inline constexpr const char* kVoiceOptionsUsage =
    "[--right V] [--left V] [--hands-by-pitch NOTE] [--note-divisor N] [--time-units T] [--all-notes] "
    "[--joined B-E]...";

enum class OptionTaken { No, Yes, Bad };

// Takes args[i] (and its value) when it is one of the options above, leaving i on the last
// word used. Bad when the value is missing or refused, with error saying why.
OptionTaken TakeVoiceOption(const Args& args, std::size_t& i, VoiceOptions& options, std::string& error);

// Reads a command line of one piece and the options above for subcommand; the piece's word in
// messages is pieceWord ("one FILE", "one PIECE"). False, with error saying why, when a word is
// not one of its options or there is not exactly one piece.
bool ReadPieceAndVoiceOptions(const Args& args, std::string_view subcommand, std::string_view pieceWord,
                              std::string& piece, VoiceOptions& options, std::string& error);

// Applies the options to the open piece. The two commands that return the hands to All voices
// (time units, Playing all notes) come first, the minimum note value next, then the hands and
// last the joined bars, so that none undoes another. False, with the reason on stderr, when
// a command would not take its option: a voice the piece does not have (which the window
// would ask for again), or joined bars without two hands on a MIDI piece.
bool ApplyVoiceOptions(Program& p, CliUi& ui, const VoiceOptions& options);

}  // namespace tap::cli
