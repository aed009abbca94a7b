/*
 * Reads option values from a subcommand's words and builds the usage errors that name the word at
 * fault. Each Next function takes args[i] as the option, moves i onto its value, and fails with an
 * error when the command line ends first or the value is not accepted.
 */
#include "CliArgs.h"

#include <cstdint>

#include "score/ScoreModel.h"
#include "score/StrictNumber.h"

namespace tap::cli {

bool NextValue(const Args& args, std::size_t& i, std::string& value, std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    // The pre-increment leaves i on the value, so the caller's loop carries on past it.
    value = args[++i];
    return true;
}

std::string NotAnOptionOf(std::string_view subcommand, std::string_view word) {
    return "'" + std::string(word) + "' is not an option of " + std::string(subcommand) + " ('tapaccordo-cli " +
           std::string(subcommand) + " --help' lists its options)";
}

std::string WrongFiles(std::string_view subcommand, std::string_view expected, std::size_t given) {
    // For example, ("play", "PIECE and TAPS", 1) gives "play takes PIECE and TAPS, and 1 file was
    // given".
    return std::string(subcommand) + " takes " + std::string(expected) + ", and " + std::to_string(given) +
           (given == 1 ? " file was given" : " files were given");
}

bool NextBar(const Args& args, std::size_t& i, std::string& bar, std::string& error) {
    std::int64_t number = 0;
    // Only the text goes back, after it is checked to be a whole number from 0 to kMaxBar; the
    // parsed number is discarded. The && skips the check when the value is missing.
    return NextValue(args, i, bar, error) && ParseStrictInteger(bar, 0, kMaxBar, "--bar", number, error);
}

bool NextSplitNote(const Args& args, std::size_t& i, std::string& note, std::string& error) {
    double number = 0;
    return NextValue(args, i, note, error) && ParseStrictNumber(note, 0, 127, "--two-hands", number, error);
}

bool NextAccompaniedHand(const Args& args, std::size_t& i, int& hand, std::string& error) {
    std::string word;
    if (!NextValue(args, i, word, error)) return false;
    if (word != "left" && word != "right") {
        error = "--accompany takes left or right, not '" + word + "'";
        return false;
    }
    // Right is hand 0 and left is hand 1.
    hand = word == "right" ? 0 : 1;
    return true;
}

}  // namespace tap::cli
