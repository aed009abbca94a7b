#pragma once
// The MIDI-to-MidiXML converter korvexal, run as a process of its own. It is started with an
// argument vector, never through a command interpreter, so no path can change what runs.
#include <chrono>
#include <string>
#include <sys/types.h>

namespace tap {

// Where korvexal is: beside the running program (the installed tree), or in the build tree's
// bin folder. Empty when it is in neither.
std::string FindConverter();

// One run of the converter: korvexal --MIDToX IN OUT. Its error line is collected as it comes,
// so a chatty converter can never block on a full pipe.
class ConverterRun {
public:
    enum class State { Running, Succeeded, Failed };

    ConverterRun() = default;
    ~ConverterRun();  // a run still going is ended: no converter outlives its command
    ConverterRun(const ConverterRun&) = delete;
    ConverterRun& operator=(const ConverterRun&) = delete;

    // False, with error set, when the converter cannot be found or started. converter is the
    // program to run; empty: the one FindConverter finds.
    bool Start(const std::string& converter, const std::string& inputPath, const std::string& outputPath);

    // Waits up to timeout for the converter to end, without spinning.
    State Wait(std::chrono::milliseconds timeout);

    State Current() const { return state_; }
    // Why the run failed: the converter's own first error line, or what went wrong starting it.
    const std::string& Error() const { return error_; }

private:
    void Finish();

    pid_t pid_ = -1;
    int errorPipe_ = -1;
    State state_ = State::Failed;
    std::string errorOutput_;
    std::string error_;
};

}  // namespace tap
