#include "tools/korvexal/SmfConverter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/korvexal/MidiXmlWriter.h"
#include "tools/korvexal/SmfParser.h"

namespace tap {
namespace {

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool ReadInput(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) { error = SystemError("cannot open the MIDI file"); return false; }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) { error = SystemError("cannot examine the MIDI file"); return false; }
    if (!S_ISREG(info.st_mode)) { error = "the MIDI file is not a regular file"; return false; }
    // One byte more than allowed, so that a file grown past the limit is still noticed.
    const std::size_t limit = MaxSmfBytes + 1;
    bytes.resize(static_cast<std::size_t>(info.st_size) < limit ? static_cast<std::size_t>(info.st_size) + 1 : limit);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { error = SystemError("cannot read the MIDI file"); return false; }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat infoA {}, infoB {};
    return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 &&
           infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool AtomicFile::Open(const std::string& path, std::string& error) {
    Discard();
    path_ = path;
    std::string temporary = FolderOf(path) + "/.korvexal-XXXXXX";
    fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) { error = SystemError("cannot create a file in the output folder"); return false; }
    temporary_ = std::move(temporary);
    return true;
}

bool AtomicFile::Write(std::string_view text, std::string& error) {
    if (fd_ < 0) { error = "the output file is not open"; return false; }
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { error = SystemError("cannot write the output file"); Discard(); return false; }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::Commit(std::string& error) {
    if (fd_ < 0) { error = "the output file is not open"; return false; }
    auto failWith = [&](const char* what) {
        error = SystemError(what);
        Discard();
        return false;
    };
    if (::fchmod(fd_, 0666 & ~CurrentUmask()) != 0) return failWith("cannot set the output file's permissions");
    if (::fdatasync(fd_) != 0) return failWith("cannot flush the output file");
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return failWith("cannot close the output file");
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return failWith("cannot move the output file into place");
    temporary_.clear();
    // The rename reaches the disk with the folder; should that fail, only the new file is lost.
    FileDescriptor folder(::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) ::fsync(folder.Get());
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
    AtomicFile file;
    return file.Open(path, error) && file.Write(text, error) && file.Commit(error);
}

ConvertOutcome ConvertMidiFile(const std::string& inPath, const std::string& outPath) {
    ConvertOutcome outcome;
    if (SameFile(inPath, outPath)) {
        outcome.error = "the output file is the MIDI file itself";
        return outcome;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadInput(inPath, bytes, outcome.error)) return outcome;
    const SmfParseResult parsed = ParseSmf(bytes);
    if (!parsed.ok) {
        outcome.error = parsed.error;
        return outcome;
    }
    AtomicFile out;
    if (!out.Open(outPath, outcome.error)) return outcome;
    const bool written = WriteMidiXml(parsed.file, [&](std::string_view piece) { return out.Write(piece, outcome.error); });
    outcome.ok = written && out.Commit(outcome.error);
    return outcome;
}

}  // namespace tap
