// tapaccordo-cli: the headless front door of the program, for people, scripts and tests.
#include <iostream>
#include <iterator>

#include "CliCommands.h"
#include "CliHelp.h"

namespace {

struct Subcommand {
    const char* name;
    const std::string* usage;  // one line, shown by --help
    int (*run)(const tap::cli::Args& args);
    tap::cli::OptionWords words;  // the words it takes, whose meaning its --help tells
};

const Subcommand kSubcommands[] = {
    {"import", &tap::cli::kImportUsage, &tap::cli::RunImport, {"PIECE", TAP_CLI_VOICE_OPTION_WORDS}},
    {"play", &tap::cli::kPlayUsage, &tap::cli::RunPlay,
     {"PIECE", "TAPS", "--bar", "--two-hands", "--loop", "--accompany", "--mid", "--wav", TAP_CLI_VOICE_OPTION_WORDS}},
    {"voices", &tap::cli::kVoicesUsage, &tap::cli::RunVoices, {"PIECE", TAP_CLI_VOICE_OPTION_WORDS}},
    {"view", &tap::cli::kViewUsage, &tap::cli::RunView,
     {"PIECE", "--bar", "--taps", "--two-hands", "--png", "--size", TAP_CLI_VOICE_OPTION_WORDS}},
    {"normalize", &tap::cli::kNormalizeUsage, &tap::cli::RunNormalize, {"IN"}},
    {"devices", &tap::cli::kDevicesUsage, &tap::cli::RunDevices, {"--no-sound"}},
    {"listen", &tap::cli::kListenUsage, &tap::cli::RunListen,
     {"PIECE", "--from", "--tempo", "--wav", "--mid", TAP_CLI_VOICE_OPTION_WORDS}},
};

}  // namespace

int main(int argc, char** argv) {
    const tap::cli::Args args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << "usage: tapaccordo-cli COMMAND ...\n";
        for (const auto& command : kSubcommands) std::cout << "  " << *command.usage << '\n';
        std::cout << "\noptions:\n";
        tap::cli::PrintOptionHelp(std::cout);
        std::cout << "\n'tapaccordo-cli COMMAND --help' tells one command's options.\n";
        return args.empty() ? 2 : 0;
    }
    for (const auto& command : kSubcommands) {
        if (args[0] != command.name) continue;
        const tap::cli::Args rest(args.begin() + 1, args.end());
        for (const std::string& arg : rest) {
            if (arg == "--help" || arg == "-h") {
                tap::cli::PrintSubcommandHelp(std::cout, *command.usage, command.words);
                return 0;
            }
        }
        return command.run(rest);
    }
    std::cerr << "tapaccordo-cli: unknown command '" << args[0] << "'\n";
    return 2;
}
