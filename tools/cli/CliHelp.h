#pragma once
// What each option of the subcommands means, for --help and for the tool's usage.
#include <initializer_list>
#include <ostream>
#include <string_view>

namespace tap::cli {

// The words a subcommand takes, as the help table names them ("PIECE", "--bar", ...).
using OptionWords = std::initializer_list<std::string_view>;

// The words every subcommand that reads a piece takes for its hands and import options.
#define TAP_CLI_VOICE_OPTION_WORDS \
    "--right", "--left", "--hands-by-pitch", "--note-divisor", "--time-units", "--all-notes", "--joined"

// Prints the usage line of one subcommand and what each of its own words means.
void PrintSubcommandHelp(std::ostream& out, std::string_view usage, OptionWords words);

// What every word of every subcommand means, for the tool's own --help.
void PrintOptionHelp(std::ostream& out);

}  // namespace tap::cli
