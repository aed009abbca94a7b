#pragma once
// The Help menu: the computer keyboard's map, the shortcuts, where the program keeps what it
// remembers, and its version, each told in a message. Window thread.
#include <string>

class QMenuBar;

namespace tap {

class Ui;

std::string KeyboardMapHelp();
std::string ShortcutsHelp();
std::string SettingsPlacesHelp();
std::string VersionHelp();

// Adds the menu, last on bar; its items tell through ui.
void AddHelpMenu(QMenuBar& bar, Ui& ui);

}  // namespace tap
