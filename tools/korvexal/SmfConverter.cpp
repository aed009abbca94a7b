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

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
    const std::string folder = FolderOf(path);
    std::string temporary = folder + "/.korvexal-XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) { error = SystemError("cannot create a file in the output folder"); return false; }
    auto failWith = [&](const std::string& what) {
        error = SystemError(what);
        fd.Close();
        ::unlink(temporary.c_str());
        return false;
    };
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd.Get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failWith("cannot write the output file");
        written += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd.Get(), 0666 & ~CurrentUmask()) != 0) return failWith("cannot set the output file's permissions");
    if (::fsync(fd.Get()) != 0) return failWith("cannot flush the output file");
    if (!fd.Close()) return failWith("cannot close the output file");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failWith("cannot move the output file into place");
    // The rename itself reaches the disk with the folder; losing it only loses the new file.
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() >= 0) ::fsync(folderFd.Get());
    return true;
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
    const std::string text = ToMidiXml(parsed.file);
    outcome.ok = WriteFileAtomically(outPath, text, outcome.error);
    return outcome;
}

}  // namespace tap
