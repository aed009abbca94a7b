/*
 * Starts tapaccordo-cli-full in this process's place, found beside the running executable through
 * /proc/self/exe.
 */
#include "FullTool.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace tap::cli {

namespace {
constexpr const char* kFullToolName = "tapaccordo-cli-full";
}  // namespace

int ExecFullTool(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, execv gets the bare name, which it resolves against the current
    // directory, not PATH.
    const std::string path = (error ? std::filesystem::path(kFullToolName) : self.parent_path() / kFullToolName).string();
    execv(path.c_str(), argv);
    std::cerr << "tapaccordo-cli: cannot start " << path << ": " << std::strerror(errno) << '\n';
    return 127;
}

}  // namespace tap::cli
