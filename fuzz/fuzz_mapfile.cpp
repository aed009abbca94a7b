// Any bytes as a voice map file. Reading must stay inside the per-bar tables whatever bar count
// the file claims, and a map that read completely must come back unchanged from its own saved
// text: what the player saves is what the next opening of the piece loads.
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "voices/map/MapFile.h"

namespace {

// The map reader takes a path; a memory file gives it one without touching the disk.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("map", 0)) {
        if (fd_ < 0) tap::fuzz::Broken("memfd_create failed");
    }
    ~MemoryFile() { close(fd_); }
    std::string Hold(const void* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
            tap::fuzz::Broken("memory file write failed");
        return "/proc/self/fd/" + std::to_string(fd_);
    }

private:
    int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    static tap::fuzz::ReusedProgram first;
    static tap::fuzz::ReusedProgram second;
    tap::Program& p = first.Fresh();
    const bool complete = tap::ReadMapFile(p, file.Hold(data, size));
    for (const auto& joined : p.live.JoinedBars) {
        if (joined.load() > 1) tap::fuzz::Broken("a joined-bar flag other than 0 or 1");
    }
    const std::string saved = tap::MapFileText(p);
    if (!complete) return 0;

    tap::Program& again = second.Fresh();
    if (!tap::ReadMapFile(again, file.Hold(saved.data(), saved.size())))
        tap::fuzz::Broken("a saved map does not read back completely:\n" + saved);
    if (tap::MapFileText(again) != saved) tap::fuzz::Broken("a saved map reads back differently:\n" + saved);
    return 0;
}
