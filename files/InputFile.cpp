/*
 * Refuses files that are not regular or that pass a size cap, then reads the ones it accepts.
 * CheckInputFile judges a name with stat. InputFileReader::Open opens the file without blocking
 * and then judges the open descriptor with fstat, through the same Judge, so the file that is read
 * is the file that was checked. Read limits each call so that the total can pass the cap by one
 * byte at most, which is enough to notice growth. ReadInputFile drives Open and Read into one
 * string, growing it only while bytes keep coming.
 */
#include "files/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tap {
namespace {

// Sizes as a person reads them: whole megabytes, rounded up, from one megabyte on.
std::string MegaBytes(std::uint64_t bytes) {
    // Below 1 MiB the count is exact; from there on it rounds up: 1500000 bytes gives (1500000 +
    // 1048575) >> 20 = 2, shown as "2 MB".
    if (bytes < (1u << 20)) return std::to_string(bytes) + " bytes";
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

std::string KindOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a pipe (FIFO)";
    if (S_ISCHR(info.st_mode)) return "a character device";
    if (S_ISBLK(info.st_mode)) return "a block device";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "not a regular file";
}

InputCheck Judge(const std::string& path, const struct stat& info, std::uint64_t maxBytes, std::string_view what) {
    InputCheck check;
    // Starts as Refused so that every early return carries that state; only a regular file within
    // the cap reaches Fine.
    check.state = InputState::Refused;
    if (!S_ISREG(info.st_mode)) {
        check.message = "The " + std::string(what) + " " + path + " is " + KindOf(info) +
                        ", not a regular file: it is not read.";
        return check;
    }
    // The size is looked at only once the file is known to be regular, so a device or pipe is
    // refused for its kind, not its length.
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        check.message = "The " + std::string(what) + " " + path + " is " + MegaBytes(size) + " long, more than the " +
                        MegaBytes(maxBytes) + " such a file may have: it is not read.";
        return check;
    }
    check.state = InputState::Fine;
    return check;
}

}  // namespace

InputCheck CheckInputFile(const std::string& path, std::uint64_t maxBytes, std::string_view what) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        InputCheck check;
        // ENOENT (no such name) and ENOTDIR (a part of the path is not a folder) both mean nothing
        // is there; any other failure, such as no permission, is Refused.
        check.state = errno == ENOENT || errno == ENOTDIR ? InputState::Missing : InputState::Refused;
        check.message = "The " + std::string(what) + " " + path + " cannot be read (" + std::strerror(errno) + ").";
        return check;
    }
    return Judge(path, info, maxBytes, what);
}

InputFileReader::~InputFileReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool InputFileReader::Open(const std::string& path, std::uint64_t maxBytes, std::string_view what,
                           std::string& message) {
    // Closing an earlier descriptor lets one reader be opened again, and the fields are reset so
    // that Read counts from zero.
    if (fd_ >= 0) ::close(fd_);
    path_ = path;
    what_ = what;
    maxBytes_ = maxBytes;
    done_ = 0;
    // O_NONBLOCK keeps open from waiting on a pipe with no writer, O_NOCTTY keeps a terminal from
    // becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs started
    // later.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        message = "The " + what_ + " " + path + " cannot be read (" + std::strerror(errno) + ").";
        return false;
    }
    struct stat info {};
    InputCheck check;
    // Judged on the open descriptor rather than the name, so a file swapped in after
    // CheckInputFile is judged as what is actually read.
    if (::fstat(fd_, &info) != 0) {
        check.state = InputState::Refused;
        check.message = "The " + what_ + " " + path + " cannot be read (" + std::strerror(errno) + ").";
    } else {
        check = Judge(path, info, maxBytes, what);
    }
    if (check.state != InputState::Fine) {
        ::close(fd_);
        // Set to -1 after closing so that neither the destructor nor a later Open closes it again.
        fd_ = -1;
        message = check.message;
        return false;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    return true;
}

// Caps room at what is left of maxBytes_ + 1: with maxBytes_ 100 and 40 bytes done, at most 61
// bytes are asked; once done_ reaches 100, only 1 more. A file that grew therefore shows 101 bytes
// and is refused.
long InputFileReader::Read(char* into, std::size_t room, std::string& message) {
    // One byte past the cap is enough to see that the file grew beyond it.
    room = static_cast<std::size_t>(std::min<std::uint64_t>(room, maxBytes_ + 1 - std::min(done_, maxBytes_)));
    for (;;) {
        const ssize_t got = ::read(fd_, into, room);
        // A read cut short by a signal is retried.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            message = "The " + what_ + " " + path_ + " cannot be read (" + std::strerror(errno) + ").";
            return -1;
        }
        done_ += static_cast<std::uint64_t>(got);
        if (done_ > maxBytes_) {
            message = "The " + what_ + " " + path_ + " grew past the " + MegaBytes(maxBytes_) +
                      " such a file may have while it was read: it is not read.";
            return -1;
        }
        return static_cast<long>(got);
    }
}

bool ReadInputFile(const std::string& path, std::uint64_t maxBytes, std::string_view what, std::string& text,
                   std::string& message) {
    text.clear();
    InputFileReader file;
    if (!file.Open(path, maxBytes, what, message)) return false;
    // Read straight into the text, sized as the file says with room to see its end; a file
    // that grows meanwhile gets more room as it comes, up to the cap.
    constexpr std::size_t kEndRoom = std::size_t{1} << 16;
    // Room never goes past maxBytes plus the end room, and Read stops the total at maxBytes + 1,
    // so the string stays bounded however the file grows.
    const std::size_t mostRoom = static_cast<std::size_t>(maxBytes) + kEndRoom;
    std::size_t size = 0;
    // The end room lets a file that keeps its opened size finish with a 0 read and no resize: a
    // 10-byte file gets 65546 bytes, reads 10, then 0.
    text.resize(std::min(static_cast<std::size_t>(file.Size()), mostRoom - kEndRoom) + kEndRoom);
    for (;;) {
        if (size == text.size()) text.resize(std::min(text.size() * 2, mostRoom));
        const long got = file.Read(text.data() + size, text.size() - size, message);
        if (got < 0) {
            text.clear();
            return false;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    // Trims the unused room so that text holds exactly the bytes read.
    text.resize(size);
    return true;
}

}  // namespace tap
