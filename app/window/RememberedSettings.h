#pragma once
// What the program keeps from one run to the next, in the user's configuration folder (the
// toolkit's settings under the application's organisation and name): the input and output
// device by name, the window's geometry, the folder of the last file chosen, the SoundFont the
// person chose for the built-in synthesizer, and whether the count-in and the metronome are on.
// Window thread.
#include <string>

#include "program/Program.h"

class QMainWindow;

namespace tap {

class QtUi;

// Selects the remembered devices whose names are in the lists now (a device not plugged in is
// left unselected), puts the window where it was, and opens the file dialogs in the last folder.
void RestoreRemembered(Program& p, QMainWindow& window, QtUi& ui);

// Keeps the selected devices (a list without a selection keeps the device remembered before,
// so a keyboard left at home is chosen again once it is back), the geometry and the folder.
void SaveRemembered(const Program& p, const QMainWindow& window, const QtUi& ui);

// The SoundFont file chosen in an earlier run ("" when none was).
std::string RememberedSoundFont();
void RememberSoundFont(const std::string& path);

}  // namespace tap
