#include "CliArgs.h"

namespace tap::cli {

bool NextValue(const Args& args, std::size_t& i, std::string& value, std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

std::string NotAnOptionOf(std::string_view subcommand, std::string_view word) {
    return "'" + std::string(word) + "' is not an option of " + std::string(subcommand) + " ('tapaccordo-cli " +
           std::string(subcommand) + " --help' lists its options)";
}

std::string WrongFiles(std::string_view subcommand, std::string_view expected, std::size_t given) {
    return std::string(subcommand) + " takes " + std::string(expected) + ", and " + std::to_string(given) +
           (given == 1 ? " file was given" : " files were given");
}

}  // namespace tap::cli
