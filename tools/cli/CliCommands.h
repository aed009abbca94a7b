#pragma once
// The subcommands of tapaccordo-cli; each takes the arguments after its name and returns the
// exit status.
#include <string>
#include <vector>

namespace tap::cli {

using Args = std::vector<std::string>;

struct Subcommand {
    const char* name;
    const char* usage;  // one line, shown by --help
    int (*run)(const Args& args);
};

// Each subcommand registers itself from its own file with a static Registration.
struct Registration {
    explicit Registration(Subcommand command);
};
const std::vector<Subcommand>& Subcommands();

}  // namespace tap::cli
