#pragma once
// The line reader shared by both readers. The converter runs beside the program, so the file
// may not be there yet when an import starts: the reader waits for it a little while, tells the
// player when that takes too long, and then gives up.
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>

#include <functional>
#include <istream>
#include <vector>

namespace tap {

// The time source of the waits. The program uses the steady clock; tests put in a clock they
// advance by hand, so that no test sleeps. Window thread only.
class WaitClock {
public:
    using Duration = std::chrono::steady_clock::duration;
    virtual ~WaitClock() = default;
    virtual Duration Now() = 0;              // any monotonic origin
    virtual void Pause(Duration length) = 0; // returns once length has passed on Now()
};

// The steady clock, for the program itself.
WaitClock& SteadyWaitClock();

// How a reader tells the person something while it works (a message box in the window).
using Tell = std::function<void(std::string_view)>;

// Fills lines with the lines of path (a line ends at LF, CR LF or CR). Tries every
// 3 seconds while the file cannot be opened; on the second round later than 6 seconds the
// reader gives up, telling once why the file cannot be opened: lines is then empty and the
// result false.
bool ReadFileLines(const std::string& path, WaitClock& clock, const Tell& tell, std::vector<std::string>& lines);

// The waiting alone: opens path into file for reading. For readers that walk the lines once in
// order and need not hold them all. False, with file closed, when the reader gave up.
bool OpenFileWaiting(const std::string& path, WaitClock& clock, const Tell& tell, std::ifstream& file);

// Reads a file's lines one after the other through a large buffer, without a copy per line.
// Each line comes without its line end (LF, CR LF or a CR alone, as ReadFileLines reads them)
// and stays valid until the next call.
class LineReader {
public:
    explicit LineReader(std::istream& file) : file_(file) {}
    bool Next(std::string_view& line);

private:
    bool Fill();

    std::istream& file_;
    std::string buffer_;
    std::size_t begin_ = 0;
    bool atEnd_ = false;
};

// What the waiting tells when it gives up: the path and the system's reason (errno).
std::string CannotOpenMessage(const std::string& path, int error);

}  // namespace tap
