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

// A file that appears whole or not at all: written to a hidden temporary file in the folder
// of its path, flushed to the disk and renamed over the path by Commit, so whoever can open
// the path sees the whole text. It gets the usual permissions (0666 less the umask). Without
// a successful Commit nothing is left behind.
class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    bool Open(const std::string& path, std::string& error);
    bool Write(std::string_view text, std::string& error);
    bool Commit(std::string& error);

private:
    void Discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
};

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace tap
