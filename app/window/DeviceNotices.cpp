/*
 * Flattens device messages onto one status line, and shows each device's first problem in a
 * message box.
 */
#include "app/window/DeviceNotices.h"

namespace tap {

std::string StatusLineText(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR LF pair counts as one break, so "a\r\nb" becomes "a | b" rather than getting
            // two separators.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += " | ";
        } else {
            line += text[i];
        }
    }
    return line;
}

void DeviceNotices::Problem(const std::string& device, const std::string& text) {
    if (status_) status_(StatusLineText(text));
    // insert returns true only the first time a device name is seen, so the box appears once per
    // device.
    if (told_.insert(device).second) ui_.MsgBox(text);
}

void DeviceNotices::Opened(const std::string& text) {
    if (status_) status_(StatusLineText(text));
}

}  // namespace tap
