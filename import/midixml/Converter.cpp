/*
 * Finds the korvexal program and runs it as a child process through posix_spawn, with standard
 * input and output on /dev/null and standard error into a pipe. Start launches it and keeps the
 * pipe's read end. Wait polls that pipe until a deadline, collecting what comes, and calls Finish
 * once the pipe ends. Finish reaps the child and turns its exit status, or its first error line,
 * into the final state and message. A run still Running when destroyed is sent SIGTERM and reaped,
 * so Wait is the only call that must come between Start and the end.
 */
#include "import/midixml/Converter.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tap {
namespace {

// The check comes before each append of up to 512 bytes, so the kept output can pass this limit by
// less than one buffer.
constexpr std::size_t kErrorOutputLimit = 4096;

// With the error_code overload, a missing or unreadable path gives false instead of throwing.
// access also requires execute permission.
bool IsExecutable(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindConverter() {
    std::error_code ec;
    // When /proc/self/exe cannot be read, only the build-tree candidate, if compiled in, is tried.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> candidates;
    if (!ec) {
        const auto folder = self.parent_path();
        candidates = {folder / "korvexal", folder / "../tools/korvexal/korvexal", folder / "../bin/korvexal",
                      folder / "bin/korvexal"};
    }
#ifdef TAPACCORDO_BUILD_BIN_DIR
    candidates.emplace_back(std::filesystem::path(TAPACCORDO_BUILD_BIN_DIR) / "korvexal");
#endif
    // The first executable candidate in this order wins; lexically_normal removes the "../" steps
    // from the returned path.
    for (const auto& candidate : candidates)
        if (IsExecutable(candidate)) return candidate.lexically_normal().string();
    return {};
}

bool ConverterRun::Start(const std::string& converter, const std::string& inputPath, const std::string& outputPath) {
    const std::string program = converter.empty() ? FindConverter() : converter;
    if (program.empty()) {
        error_ = "The converter korvexal was not found next to this program";
        return false;
    }
    int fds[2];
    // Both pipe ends are close-on-exec. The dup2 onto descriptor 2 gives the child a copy without
    // that flag, so the child keeps only its standard error end.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("The converter korvexal could not be started: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::string name = "korvexal", flag = "--MIDToX", in = inputPath, out = outputPath;
    // posix_spawn takes non-const char pointers; these locals provide writable copies that live
    // through the spawn call.
    char* argv[] = {name.data(), flag.data(), in.data(), out.data(), nullptr};
    // posix_spawn returns an error number rather than setting errno, hence strerror(result).
    const int result = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (result != 0) {
        ::close(fds[0]);
        pid_ = -1;
        error_ = "The converter korvexal could not be started (" + program + "): " + std::strerror(result);
        return false;
    }
    errorPipe_ = fds[0];
    state_ = State::Running;
    return true;
}

// The deadline is fixed once, and a poll interrupted by a signal is retried with only the time
// still left.
ConverterRun::State ConverterRun::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (state_ == State::Running) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd waitFor{errorPipe_, POLLIN, 0};
        const int ready = ::poll(&waitFor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // A timeout or a poll failure leaves the run Running, for a later Wait.
        if (ready <= 0) break;
        char buffer[512];
        const ssize_t got = ::read(errorPipe_, buffer, sizeof buffer);
        if (got > 0) {
            // Output past the limit is still read and dropped, so the converter never blocks
            // writing to a full pipe.
            if (errorOutput_.size() < kErrorOutputLimit)
                errorOutput_.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            Finish();  // the converter closed its error output: it is ending
        }
    }
    return state_;
}

void ConverterRun::Finish() {
    ::close(errorPipe_);
    errorPipe_ = -1;
    int status = 0;
    pid_t waited;
    // Blocks until the child has exited, retrying when interrupted by a signal.
    do waited = ::waitpid(pid_, &status, 0);
    while (waited < 0 && errno == EINTR);
    pid_ = -1;
    if (waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        state_ = State::Succeeded;
        return;
    }
    state_ = State::Failed;
    // The first collected line, without a trailing '\r', is preferred as the message. For example,
    // "bad header\r\nmore" gives "bad header". Only without such a line does the signal or exit
    // status become the message.
    std::string line = errorOutput_.substr(0, errorOutput_.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) error_ = line;
    else if (waited > 0 && WIFSIGNALED(status))
        error_ = "The converter korvexal stopped on signal " + std::to_string(WTERMSIG(status));
    else
        error_ = "The converter korvexal failed with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// Only a Running state has a live child and an open pipe. Finish's blocking waitpid makes the
// destructor wait until the terminated child is reaped.
ConverterRun::~ConverterRun() {
    if (state_ != State::Running) return;
    ::kill(pid_, SIGTERM);
    Finish();
}

}  // namespace tap
