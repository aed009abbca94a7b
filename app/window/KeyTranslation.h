#pragma once
// From the window's key events to the computer keyboard's key names (the character a key bears
// on a US layout without Shift).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QKeyEvent;

namespace tap {

// The key's place on the keyboard where the platform tells it (X11 and Wayland key codes), so
// the rows stay rows whatever the layout; otherwise the key's US character. 0 for other keys.
char PcKeyOf(const QKeyEvent& event);

// The key at an X11 / Wayland key code (the Linux input code plus 8); 0 for other keys.
char PcKeyOfScanCode(unsigned scanCode);

// How long a key's release waits for a press that would show it to be the window system's
// auto-repeat.
inline constexpr int kReleaseGraceMs = 25;

// Tells a key struck from a key held down, whatever the window system's auto-repeat flag says:
// a held key repeats as presses alone, or as a release and a press bearing one time stamp. So
// each key's down state is kept here, and a release waits (kReleaseGraceMs) before it counts:
// the press that follows it at the same time stamp takes it back. A time stamp of 0 is unknown
// and matches nothing.
class KeyStrokes {
public:
    // True when the press strikes key; false for a key already down. releasedFirst gets the
    // keys whose waiting release is real after all and must be sent before this press.
    bool Press(char key, std::uint64_t timestamp, std::string& releasedFirst);
    // The release waits; see TakeReleases.
    void Release(char key, std::uint64_t timestamp);
    // The keys released for good: the releases that waited without a press taking them back.
    std::string TakeReleases();
    // Forgets every key (the window lost the keyboard, or the keys stopped playing).
    void Clear();

private:
    struct WaitingRelease {
        char key;
        std::uint64_t timestamp;
    };
    std::array<bool, 256> down_{};
    std::vector<WaitingRelease> waiting_;
};

}  // namespace tap
