#pragma once
// How tapaccordo-cli hands a subcommand that paints or sounds to tapaccordo-cli-full, which is
// built and installed beside it.
namespace tap::cli {

// Replaces this process with the full tool, given argv unchanged; returns only when it could not
// be started, after saying so (status 127, as a shell says of a command not found).
int ExecFullTool(char** argv);

}  // namespace tap::cli
