#pragma once
// What each option of the subcommands means, for --help and for the tool's usage.
#include <ostream>
#include <string_view>

namespace tap::cli {

// Prints the usage line of one subcommand and what each of its options means.
void PrintSubcommandHelp(std::ostream& out, std::string_view usage);

// The options shared by the subcommands that open a piece, and what their values mean.
void PrintOptionHelp(std::ostream& out);

}  // namespace tap::cli
