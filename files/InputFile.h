#pragma once
// Checks made on a file from outside before any reader opens it. A name may lead to a pipe
// (opening it waits for a writer that never comes), a device (/dev/zero never ends), a folder,
// or a file far larger than any piece: each is refused with a message that names the path and
// says why, instead of freezing the window or eating the memory.
//
// The caps are about ten times the largest real file of each kind we have met, and far below
// what would strain the memory of the desktop the program runs on:
// - MusicXML 64 MB: the largest orchestral scores we know are a few MB of text;
// - MidiXML 256 MB: the converter writes about 40 bytes an event, so a MIDI file at its own cap
//   (tick 3000000, thousands of tracks) stays well under it;
// - MIDI 64 MB: real MIDI files are kilobytes, the largest multi-track ones a few MB;
// - voice map 1 MB: 2001 bars of balance text and joined flags are a few tens of kB;
// - tap recording 64 MB: a day of taps at one a millisecond is about 2 GB, an hour 40 MB.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tap {

inline constexpr std::uint64_t kMaxMusicXmlBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxMidiXmlBytes = 256ull << 20;
inline constexpr std::uint64_t kMaxMidiBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxMapBytes = 1ull << 20;
inline constexpr std::uint64_t kMaxTapBytes = 64ull << 20;

enum class InputState {
    Fine,         // a regular file within the cap
    Missing,      // nothing at the name (the caller decides whether that is a fault)
    Refused,      // something is there, but not to be read: see the message
};

struct InputCheck {
    InputState state = InputState::Missing;
    std::string message;  // for the person when state is not Fine
};

// Whether path (links followed) names a regular file of at most maxBytes. what names the kind
// of file in the message ("MusicXML file"). Window or worker thread; takes no time, opens nothing.
InputCheck CheckInputFile(const std::string& path, std::uint64_t maxBytes, std::string_view what);

// The whole of a regular file of at most maxBytes into text. The file is opened without waiting
// (a pipe swapped in after a check cannot block) and checked again once open; at most
// maxBytes + 1 bytes are ever read, so a file that grows while read is refused too. False with
// the message when the file is missing, refused or cannot be read.
bool ReadInputFile(const std::string& path, std::uint64_t maxBytes, std::string_view what, std::string& text,
                   std::string& message);

// The same file read piece by piece into the caller's buffer, for a reader that need not hold
// it whole: opened and checked as ReadInputFile does, and never read past maxBytes + 1 bytes.
class InputFileReader {
public:
    InputFileReader() = default;
    InputFileReader(const InputFileReader&) = delete;
    InputFileReader& operator=(const InputFileReader&) = delete;
    ~InputFileReader();

    // False with the message when the file is missing, refused or cannot be opened.
    bool Open(const std::string& path, std::uint64_t maxBytes, std::string_view what, std::string& message);
    // The size the file had when it was opened.
    std::uint64_t Size() const { return size_; }
    // Up to room bytes into `into`: how many, 0 at the end of the file; -1 with the message
    // when the read fails or the file grows past the cap while read.
    long Read(char* into, std::size_t room, std::string& message);

private:
    int fd_ = -1;
    std::string path_;
    std::string what_;
    std::uint64_t maxBytes_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
};

}  // namespace tap
