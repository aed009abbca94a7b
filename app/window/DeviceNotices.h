#pragma once
// What the devices have to tell the player while they open: a problem is said in a message box
// once per run and device, and from then on only in the status line, so that a player without
// an audio device is not stopped by the same box at every jump. Window thread only.
#include <functional>
#include <set>
#include <string>

#include "program/Ui.h"

namespace tap {

class DeviceNotices {
public:
    using StatusLine = std::function<void(const std::string& text)>;

    DeviceNotices(Ui& ui, StatusLine status) : ui_(ui), status_(std::move(status)) {}

    // device: the line of the device list the problem belongs to.
    void Problem(const std::string& device, const std::string& text);
    // Good news (which way the device opened) goes to the status line only.
    void Opened(const std::string& text);

private:
    Ui& ui_;
    StatusLine status_;
    std::set<std::string> told_;
};

// A message as one line of the status line: its line breaks become " | ".
std::string StatusLineText(const std::string& text);

}  // namespace tap
