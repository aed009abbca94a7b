#include "files/FileLines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

namespace tap {
namespace {

class SteadyClock final : public WaitClock {
public:
    Duration Now() override { return std::chrono::steady_clock::now().time_since_epoch(); }
    void Pause(Duration length) override { std::this_thread::sleep_for(length); }
};

constexpr auto kRetryInterval = std::chrono::seconds(3);
constexpr auto kPatience = std::chrono::seconds(6);
constexpr int kLateRoundsBeforeGivingUp = 2;

}  // namespace

WaitClock& SteadyWaitClock() {
    static SteadyClock clock;  // keeps no state: every caller may share it
    return clock;
}

std::string CannotOpenMessage(const std::string& path, int error) {
    return "The file " + path + " cannot be opened: " + (error != 0 ? std::strerror(error) : "reason unknown");
}

bool OpenFileWaiting(const std::string& path, WaitClock& clock, const Tell& tell, std::ifstream& file) {
    // Timed on a monotonic clock: a wait that spans midnight or a clock change still ends.
    const auto start = clock.Now();
    int lateRounds = 0;
    int error = 0;
    for (;;) {
        if (clock.Now() - start > kPatience && ++lateRounds >= kLateRoundsBeforeGivingUp) {
            tell(CannotOpenMessage(path, error));
            return false;
        }
        errno = 0;
        file.open(path, std::ios::binary);
        if (file) return true;
        error = errno;
        file.clear();
        clock.Pause(kRetryInterval);
    }
}

bool LineReader::Fill() {
    if (atEnd_) return false;
    buffer_.erase(0, begin_);
    begin_ = 0;
    const std::size_t kept = buffer_.size();
    const std::size_t chunk = std::max<std::size_t>(1 << 16, kept);
    buffer_.resize(kept + chunk);
    file_.read(buffer_.data() + kept, static_cast<std::streamsize>(chunk));
    const auto got = static_cast<std::size_t>(std::max<std::streamsize>(file_.gcount(), 0));
    buffer_.resize(kept + got);
    if (got == 0) atEnd_ = true;
    return got > 0;
}

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        // A line ends at LF, CR LF or a CR alone: files saved by old editors end their lines
        // with CR only, and must not read as one line. A CR at the end of the buffer waits for
        // the next byte, which may be its LF.
        std::size_t end = buffer_.find_first_of("\r\n", begin_);
        if (end != std::string::npos && buffer_[end] == '\r' && end + 1 == buffer_.size() && !atEnd_) {
            const std::size_t kept = end - begin_;
            if (Fill()) continue;
            end = begin_ + kept;
        }
        if (end != std::string::npos || (!Fill() && begin_ < buffer_.size())) {
            const std::size_t stop = end != std::string::npos ? end : buffer_.size();
            line = std::string_view(buffer_).substr(begin_, stop - begin_);
            begin_ = stop + 1;
            if (stop < buffer_.size() && buffer_[stop] == '\r' && begin_ < buffer_.size() && buffer_[begin_] == '\n')
                ++begin_;
            return true;
        }
        if (atEnd_) return false;
    }
}

bool ReadFileLines(const std::string& path, WaitClock& clock, const Tell& tell, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream file;
    if (!OpenFileWaiting(path, clock, tell, file)) return false;
    LineReader reader(file);
    std::string_view line;
    while (reader.Next(line)) lines.emplace_back(line);
    return true;
}

}  // namespace tap
