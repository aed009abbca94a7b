// tapaccordo-cli: the headless front door of the program, for people, scripts and tests.
#include <iostream>

#include "CliCommands.h"

namespace tap::cli {

static std::vector<Subcommand>& Registry() {
    static std::vector<Subcommand> commands;
    return commands;
}

Registration::Registration(Subcommand command) { Registry().push_back(command); }
const std::vector<Subcommand>& Subcommands() { return Registry(); }

}  // namespace tap::cli

int main(int argc, char** argv) {
    using namespace tap::cli;
    const Args args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << "usage: tapaccordo-cli COMMAND ...\n";
        for (const auto& command : Subcommands()) std::cout << "  " << command.usage << '\n';
        return args.empty() ? 2 : 0;
    }
    for (const auto& command : Subcommands())
        if (args[0] == command.name) return command.run(Args(args.begin() + 1, args.end()));
    std::cerr << "tapaccordo-cli: unknown command '" << args[0] << "'\n";
    return 2;
}
