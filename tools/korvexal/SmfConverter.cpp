#include "tools/korvexal/SmfConverter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/AtomicFile.h"
#include "files/InputFile.h"
#include "files/SameFile.h"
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
    // The size the file has, not the part of it that would be read.
    if (static_cast<std::uint64_t>(info.st_size) > MaxSmfBytes) {
        error = "file of " + std::to_string(info.st_size) + " bytes is larger than the " +
                std::to_string(MaxSmfBytes) + " bytes a MIDI file may have here";
        return false;
    }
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

// Whether the MidiXML text of the file stays within what the program reads: counted before
// anything is written, and only up to the cap, so a refusal costs no more than the cap's worth
// of text and leaves no file behind.
bool FitsTheReader(const SmfFile& file) {
    std::uint64_t bytes = 0;
    return WriteMidiXml(file, [&bytes](std::string_view piece) {
        bytes += piece.size();
        return bytes <= kMaxMidiXmlBytes;
    });
}

// The converter's own wording of a failed write of its output.
std::string OutputError(const AtomicWriteError& failure) {
    const char* what = "cannot write the output file";
    switch (failure.step) {
        case AtomicWriteError::Step::Target: what = "the output path cannot be replaced"; break;
        case AtomicWriteError::Step::Create: what = "cannot create a file in the output folder"; break;
        case AtomicWriteError::Step::Flush: what = "cannot flush the output file"; break;
        case AtomicWriteError::Step::Rename: what = "cannot move the output file into place"; break;
        case AtomicWriteError::Step::None:
        case AtomicWriteError::Step::Write: break;
    }
    return std::string(what) + ": " + failure.reason;
}

}  // namespace

ConvertOutcome ConvertMidiFile(const std::string& inPath, const std::string& outPath) {
    ConvertOutcome outcome;
    if (IsSameFile(inPath, outPath)) {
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
    if (!FitsTheReader(parsed.file)) {
        outcome.error = "its MidiXML text would be longer than the " + std::to_string(kMaxMidiXmlBytes >> 20) +
                        " MB a MidiXML file may have: nothing is written";
        return outcome;
    }
    AtomicFile out;
    AtomicWriteError failure;
    outcome.ok = out.Open(outPath, failure) &&
                 WriteMidiXml(parsed.file, [&](std::string_view piece) { return out.Write(piece, failure); }) &&
                 out.Commit(failure);
    if (!outcome.ok) outcome.error = OutputError(failure);
    return outcome;
}

}  // namespace tap
