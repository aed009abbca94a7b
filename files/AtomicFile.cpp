/*
 * Replaces a file through a hidden temporary file in the same folder. Open checks the target and
 * creates the temporary file, Write loops until every byte is written, and Commit flushes, closes
 * and renames the file over the target. Any failed step calls Discard, which closes the descriptor
 * and unlinks the temporary name, and the destructor does the same for an object that was never
 * committed. The Fail helper records the step and the system's reason in AtomicWriteError.
 * WriteFileAtomically runs the three steps in order and stops at the first failure.
 */
#include "files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tap {
namespace {

std::string SystemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

bool Fail(AtomicWriteError& error, AtomicWriteError::Step step, std::string reason) {
    error.step = step;
    error.reason = std::move(reason);
    return false;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name is capped at 180 bytes so that the added "." and ".XXXXXX" still fit within a
    // folder's name limit.
    if (name.size() > 180) name.resize(180);  // stay well inside the longest name a folder takes
    return name;
}

mode_t CurrentUmask() {
    // The umask can only be read by setting it, so it is restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Makes the rename itself durable; a folder that cannot be opened or synced does not undo a
// write that is already complete.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
    // fd_ and temporary_ are reset, so calling Discard again, or from the destructor, does
    // nothing.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool AtomicFile::Open(const std::string& path, AtomicWriteError& error) {
    Discard();
    if (path.empty()) return Fail(error, AtomicWriteError::Step::Target, SystemReason(ENOENT));
    path_ = path;
    // A new file defaults to 0666 less the umask; for example, a umask of 022 gives 0644.
    mode_ = 0666 & ~CurrentUmask();
    struct stat old {};
    // lstat does not follow links, so a symbolic link at the target is renamed over rather than
    // written through.
    if (::lstat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return Fail(error, AtomicWriteError::Step::Target, SystemReason(EISDIR));
        // Renaming over a device or a pipe would remove it rather than write to it.
        if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
            return Fail(error, AtomicWriteError::Step::Target, "not a regular file");
        // Only an existing regular file passes on its permission bits; a link keeps the default
        // mode.
        if (S_ISREG(old.st_mode)) mode_ = old.st_mode & 07777;
    }
    std::string temporary = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
    // mkostemp fills in the XXXXXX suffix with a unique name and creates the file.
    fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) return Fail(error, AtomicWriteError::Step::Create, SystemReason(errno));
    temporary_ = std::move(temporary);
    return true;
}

bool AtomicFile::Write(std::string_view text, AtomicWriteError& error) {
    if (fd_ < 0) return Fail(error, AtomicWriteError::Step::Write, SystemReason(EBADF));
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        // A write interrupted by a signal is retried; a short write advances text and loops for
        // the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int why = errno;
            // errno is saved before Discard, because Discard's close and unlink can change it.
            Discard();
            return Fail(error, AtomicWriteError::Step::Write, SystemReason(why));
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::Commit(AtomicWriteError& error) {
    if (fd_ < 0) return Fail(error, AtomicWriteError::Step::Flush, SystemReason(EBADF));
    auto failWith = [&](AtomicWriteError::Step step) {
        const int why = errno;
        Discard();
        return Fail(error, step, SystemReason(why));
    };
    // The permissions are a courtesy (mkostemp makes the file private); they do not stop a save.
    static_cast<void>(::fchmod(fd_, static_cast<mode_t>(mode_)));
    if (::fsync(fd_) != 0) return failWith(AtomicWriteError::Step::Flush);
    const int fd = fd_;
    // fd_ is cleared before close, so a failed close is not closed a second time by Discard.
    fd_ = -1;
    if (::close(fd) != 0) return failWith(AtomicWriteError::Step::Flush);
    // When the rename fails, temporary_ still holds the name, so failWith's Discard removes the
    // temporary file.
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return failWith(AtomicWriteError::Step::Rename);
    // Once the rename succeeds the temporary name is gone, and clearing it keeps Discard from
    // unlinking a name that now means nothing.
    temporary_.clear();
    SyncFolder(FolderOf(path_));
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view text, AtomicWriteError& error) {
    AtomicFile file;
    return file.Open(path, error) && file.Write(text, error) && file.Commit(error);
}

}  // namespace tap
