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
};

const Subcommand kSubcommands[] = {
    {"import", &tap::cli::kImportUsage, &tap::cli::RunImport},
    {"play", &tap::cli::kPlayUsage, &tap::cli::RunPlay},
    {"voices", &tap::cli::kVoicesUsage, &tap::cli::RunVoices},
    {"view", &tap::cli::kViewUsage, &tap::cli::RunView},
    {"normalize", &tap::cli::kNormalizeUsage, &tap::cli::RunNormalize},
    {"devices", &tap::cli::kDevicesUsage, &tap::cli::RunDevices},
    {"listen", &tap::cli::kListenUsage, &tap::cli::RunListen},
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
                tap::cli::PrintSubcommandHelp(std::cout, *command.usage);
                return 0;
            }
        }
        return command.run(rest);
    }
    std::cerr << "tapaccordo-cli: unknown command '" << args[0] << "'\n";
    return 2;
}
