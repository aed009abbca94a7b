#pragma once
// The View menu: the grand staff or the keyboard with the chord roll. The choice is kept from
// one run to the next.
class QMenuBar;

namespace tap {

class MusicViewWidget;

inline constexpr const char* kStaffViewCaption = "Staff";
inline constexpr const char* kRollViewCaption = "Keyboard and chord roll";

// Adds the menu to bar and shows the view remembered (the staff the first time).
void AddViewMenu(QMenuBar& bar, MusicViewWidget& view);

}  // namespace tap
