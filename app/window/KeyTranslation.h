#pragma once
// From the window's key events to the computer keyboard's key names (the character a key bears
// on a US layout without Shift).
class QKeyEvent;

namespace tap {

// The key's place on the keyboard where the platform tells it (X11 and Wayland key codes), so
// the rows stay rows whatever the layout; otherwise the key's US character. 0 for other keys.
char PcKeyOf(const QKeyEvent& event);

// The key at an X11 / Wayland key code (the Linux input code plus 8); 0 for other keys.
char PcKeyOfScanCode(unsigned scanCode);

}  // namespace tap
