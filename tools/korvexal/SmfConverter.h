#pragma once
// From a .mid file on disk to a .midxml file on disk, as the korvexal executable does it.
#include <string>
#include <string_view>

namespace tap {

struct ConvertOutcome {
    bool ok = false;
    std::string error;  // one line, when !ok
};

// Reads inPath, converts it and writes outPath whole or not at all. A refused input leaves no
// output file and leaves an existing file at outPath untouched.
ConvertOutcome ConvertMidiFile(const std::string& inPath, const std::string& outPath);

}  // namespace tap
