// Any bytes as a voice map file. Reading must stay inside the per-bar tables whatever bar count
// the file claims, a file on disk must read as the same bytes held in memory, and a map that
// read completely must come back unchanged from its own saved text: what the player saves is
// what the next opening of the piece loads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

#include "score/ScoreModel.h"
#include "voices/map/MapFile.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}

// The file reader takes a path; a memory file gives it one without touching the disk.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("map", 0)) {
        if (fd_ < 0) Broken("memfd_create failed");
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Hold(const void* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
            Broken("memory file write failed");
        return "/proc/self/fd/" + std::to_string(fd_);
    }

private:
    int fd_;
};

void RequireInsideTables(const tap::MapFileRead& read) {
    constexpr std::size_t kBars = tap::kMaxBar + 1;
    const tap::VoiceMap& map = read.map;
    if (map.BalanceMap.size() > kBars || map.JoinedBars.size() > kBars) Broken("more bars read than the tables hold");
    for (const std::uint8_t joined : map.JoinedBars) {
        if (joined > 1) Broken("a joined-bar flag other than 0 or 1");
    }
    if (map.JoinedBars.size() > map.BalanceMap.size()) Broken("joined flags read before their bars' balance");
    if (!read.complete) return;
    const std::size_t bars = map.LastBar < 0 ? 0 : static_cast<std::size_t>(map.LastBar) + 1;
    if (read.headerLinesRead != 3 || map.BalanceMap.size() != bars || map.JoinedBars.size() != bars)
        Broken("a complete map without every bar its count promises");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFile file;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tap::MapFileRead read = tap::ParseMapFile(bytes);
    RequireInsideTables(read);
    const std::string saved = tap::MapFileText(read.map);

    const tap::MapFileRead fromFile = tap::ReadMapFile(file.Hold(data, size));
    if (fromFile.complete != read.complete || fromFile.headerLinesRead != read.headerLinesRead ||
        tap::MapFileText(fromFile.map) != saved)
        Broken("the file reads otherwise than the same bytes in memory");
    if (!read.complete) return 0;

    const tap::MapFileRead again = tap::ParseMapFile(saved);
    if (!again.complete) Broken("a saved map does not read back completely:\n" + saved);
    if (tap::MapFileText(again.map) != saved) Broken("a saved map reads back differently:\n" + saved);
    return 0;
}
