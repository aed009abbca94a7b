// tapaccordo-cli: the headless front door of the program, for people, scripts and tests.
//
// Built twice from this file: tapaccordo-cli itself, which runs the subcommands that neither
// paint nor sound and so starts without the window's and the sound's libraries (a small import
// in a few milliseconds), and tapaccordo-cli-full, which runs every subcommand and to which
// tapaccordo-cli hands the others (and --help) by exec, with the same arguments.
#include <iostream>
#include <iterator>

#include "CliCommands.h"
#include "CliHelp.h"
#include "CliLanguage.h"
#include "FullTool.h"

// In tapaccordo-cli a row that paints or sounds names neither its usage nor its entry point, so
// that nothing of the window or the sound is linked in; the full tool runs it.
#ifdef TAPACCORDO_CLI_FRONT
#define PAINTS_OR_SOUNDS(entity) nullptr
#else
#define PAINTS_OR_SOUNDS(entity) entity
#endif

namespace {

struct Subcommand {
    const char* name;
    const std::string* usage;  // one line, shown by --help
    int (*run)(const tap::cli::Args& args);
    tap::cli::OptionWords words;  // the words it takes, whose meaning its --help tells
};

const Subcommand kSubcommands[] = {
    {"import", &tap::cli::kImportUsage, &tap::cli::RunImport, {"PIECE", TAP_CLI_VOICE_OPTION_WORDS}},
    {"play", PAINTS_OR_SOUNDS(&tap::cli::kPlayUsage), PAINTS_OR_SOUNDS(&tap::cli::RunPlay),
     {"PIECE", "TAPS", "--bar", "--two-hands", "--loop", "--accompany", "--count-in", "--metronome", "--mid", "--wav",
      TAP_CLI_VOICE_OPTION_WORDS}},
    {"voices", &tap::cli::kVoicesUsage, &tap::cli::RunVoices, {"PIECE", TAP_CLI_VOICE_OPTION_WORDS}},
    {"view", PAINTS_OR_SOUNDS(&tap::cli::kViewUsage), PAINTS_OR_SOUNDS(&tap::cli::RunView),
     {"PIECE", "--bar", "--taps", "--two-hands", "--accompany", "--staff", "--roll", "--describe", "--png", "--size",
      TAP_CLI_VOICE_OPTION_WORDS}},
    {"normalize", &tap::cli::kNormalizeUsage, &tap::cli::RunNormalize, {"IN"}},
    {"devices", PAINTS_OR_SOUNDS(&tap::cli::kDevicesUsage), PAINTS_OR_SOUNDS(&tap::cli::RunDevices),
     {"--no-sound", "--soundfont"}},
    {"listen", PAINTS_OR_SOUNDS(&tap::cli::kListenUsage), PAINTS_OR_SOUNDS(&tap::cli::RunListen),
     {"PIECE", "--from", "--tempo", "--count-in", "--metronome", "--wav", "--mid", TAP_CLI_VOICE_OPTION_WORDS}},
};

bool EveryRowHere() {
    for (const Subcommand& command : kSubcommands)
        if (command.run == nullptr) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tap::cli::SpeakPersonsLanguage();
    const tap::cli::Args args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        if (!EveryRowHere()) return tap::cli::ExecFullTool(argv);
        std::cout << "usage: tapaccordo-cli COMMAND ...\n";
        for (const auto& command : kSubcommands) std::cout << "  " << *command.usage << '\n';
        std::cout << "\noptions:\n";
        tap::cli::PrintOptionHelp(std::cout);
        std::cout << "\n'tapaccordo-cli COMMAND --help' tells one command's options.\n";
        return args.empty() ? 2 : 0;
    }
    for (const auto& command : kSubcommands) {
        if (args[0] != command.name) continue;
        if (command.run == nullptr) return tap::cli::ExecFullTool(argv);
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
