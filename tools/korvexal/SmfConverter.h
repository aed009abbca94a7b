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

// Writes text to a hidden temporary file in the folder of path, flushes it to the disk and
// renames it over path, so a reader that can open path sees the whole text. The file gets the
// usual permissions (0666 less the umask). On failure nothing is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace tap
