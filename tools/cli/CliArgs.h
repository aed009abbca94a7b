#pragma once
// Reading a subcommand's words, with what is wrong said in plain words: the usage error names the
// word at fault before the usage line.
#include <cstddef>
#include <string>
#include <string_view>

#include "CliCommands.h"

namespace tap::cli {

// args[i] is an option that takes a value: moves i onto the value and gives it. False, with
// error, when the command line ends first.
bool NextValue(const Args& args, std::size_t& i, std::string& value, std::string& error);

// The value of --bar (a bar of the tables) and of --two-hands (a note number, 0 to 127), kept as
// given for the commands that take them as text: NextValue, then the value checked strictly.
bool NextBar(const Args& args, std::size_t& i, std::string& bar, std::string& error);
bool NextSplitNote(const Args& args, std::size_t& i, std::string& note, std::string& error);

// The value of --accompany: left or right, as the hand (1 or 0).
bool NextAccompaniedHand(const Args& args, std::size_t& i, int& hand, std::string& error);
// --accompany given without two hands (neither --two-hands nor --hands-by-pitch): the error.
inline constexpr const char* kAccompanyNeedsTwoHands =
    "--accompany needs two hands: --two-hands SPLIT or --hands-by-pitch NOTE";

// A word that looks like an option but is none of the subcommand's.
std::string NotAnOptionOf(std::string_view subcommand, std::string_view word);

// The subcommand was given the wrong number of files: expected names them ("PIECE and TAPS").
std::string WrongFiles(std::string_view subcommand, std::string_view expected, std::size_t given);

// Whether word is an option's name rather than a file.
inline bool IsOptionWord(std::string_view word) { return word.size() > 1 && word.starts_with("-"); }

}  // namespace tap::cli
