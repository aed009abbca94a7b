#pragma once
// Whether two names lead to one file, links followed: a command that writes must not write
// over a file it reads, whatever name it was given for it.
#include <string>

namespace tap {

// True when both names exist and lead to the same file (same device and inode).
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace tap
