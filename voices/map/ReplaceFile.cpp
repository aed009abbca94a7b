#include "voices/map/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tap {
namespace {

namespace fs = std::filesystem;

std::string SystemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

// The file a save must replace: the target of a link rather than the link itself, so that a
// map kept elsewhere and linked next to the piece stays linked.
fs::path FileToReplace(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target;
}

// A name in the same folder (rename only replaces atomically within one file system) that no
// other save of this or another process picks at the same time.
fs::path TemporaryName(const fs::path& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    std::string base = target.filename().string();
    if (base.size() > 180) base.resize(180);  // stay well inside the longest name a folder takes
    const std::string name = "." + base + ".tmp" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + "-" + std::to_string(attempt);
    return target.parent_path() / name;
}

bool WriteAll(int fd, std::string_view content, int& error) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be opened or synced does not undo a
// save that is already complete.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ReplaceFileResult ReplaceFileContents(const std::string& path, std::string_view content) {
    if (path.empty()) return {false, SystemReason(ENOENT)};
    const fs::path target = FileToReplace(fs::path(path));

    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) return {false, SystemReason(EISDIR)};
    // Renaming over a device or a pipe would remove it rather than write to it.
    if (hadFile && !S_ISREG(old.st_mode)) return {false, "not a regular file"};

    fs::path temporary;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {false, SystemReason(errno)};

    // Keeping the old permissions is a courtesy: a failure here does not stop the save.
    if (hadFile) static_cast<void>(::fchmod(fd, old.st_mode & 07777));
    int error = 0;
    bool ok = WriteAll(fd, content, error);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return {false, SystemReason(error)};
    }
    SyncFolder(target.parent_path());
    return {true, {}};
}

}  // namespace tap
