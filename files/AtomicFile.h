#pragma once
// Writing a whole file so that a reader sees either the old contents or the new ones, never a
// half-written mix: the text goes to a fresh hidden file in the target's folder (a rename only
// replaces atomically within one file system), is flushed to the disk and renamed over the
// target. Used by every file the program writes: voice maps, converter output, recorded
// performances, rendered sound.
//
// What stands at the target's place decides what happens:
// - nothing, or a regular file: replaced; an existing file's permission bits are kept, a new
//   one gets 0666 less the umask;
// - a symbolic link: the link itself is replaced, never written through. A folder unpacked
//   from an archive may hold links to the player's own files;
// - a folder, a device or a pipe: refused, and left as it is.
// On any failure the temporary file is removed and the target is unchanged.
#include <string>
#include <string_view>

namespace tap {

// Why a write failed: the step, for callers that word their own messages, and the reason in
// the system's words ("Permission denied").
struct AtomicWriteError {
    enum class Step { None, Target, Create, Write, Flush, Rename };
    Step step = Step::None;
    std::string reason;
};

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();  // without a successful Commit nothing is left behind

    bool Open(const std::string& path, AtomicWriteError& error);
    bool Write(std::string_view text, AtomicWriteError& error);
    bool Commit(AtomicWriteError& error);

private:
    void Discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    unsigned mode_ = 0;
};

// The whole of text as the file at path. Window or worker thread: it blocks on the disk.
bool WriteFileAtomically(const std::string& path, std::string_view text, AtomicWriteError& error);

}  // namespace tap
