/*
 * Refuses an output path that leads to one of a subcommand's input files.
 */
#include "CliOutputFile.h"

#include <iostream>

#include "files/SameFile.h"

namespace tap::cli {

bool OutputSparesInputs(const std::string& output, const std::vector<std::string>& inputs, std::string_view command) {
    if (output.empty()) return true;
    for (const std::string& input : inputs) {
        // The first input that is the same file is reported, and the check stops there.
        if (!IsSameFile(output, input)) continue;
        std::cerr << "tapaccordo-cli " << command << ": the output file " << output << " is the input file " << input
                  << " itself: nothing is written\n";
        return false;
    }
    return true;
}

}  // namespace tap::cli
