#pragma once
// A file a subcommand writes must not be one it reads: "listen x.mid --mid x.mid" would
// replace the piece with its own rendering.
#include <string>
#include <string_view>
#include <vector>

namespace tap::cli {

// False, with one line on stderr, when output leads to the same file as one of inputs (links
// followed); an empty output (none asked for) is always fine.
bool OutputSparesInputs(const std::string& output, const std::vector<std::string>& inputs, std::string_view command);

}  // namespace tap::cli
