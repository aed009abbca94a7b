/*
 * Turns the window's key events into the character the key bears on a US layout, and keeps each
 * key's down state to tell a struck key from auto-repeat. PcKeyOf reads the key's place from its
 * scan code on X11 and Wayland, and uses Qt's key code elsewhere. KeyStrokes must see every press
 * and release in order. A release is not final at once: it waits in waiting_ until a press with
 * the same key and time stamp cancels it, or until TakeReleases or the next press of any key makes
 * it real.
 */
#include "app/window/KeyTranslation.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <string_view>

namespace tap {

namespace {

// Linux input key codes (the X11 and Wayland key code less 8) of the keys that play, in order,
// with the character each bears on a US layout.
struct CodeRun {
    // The Linux input code of the first key in the run; the following keys have consecutive codes.
    int firstCode;
    std::string_view keys;
};
constexpr CodeRun kCodeRuns[] = {
    {2, "1234567890-="},   // KEY_1 .. KEY_EQUAL
    {16, "qwertyuiop[]"},  // KEY_Q .. KEY_RIGHTBRACE
    {30, "asdfghjkl;'"},   // KEY_A .. KEY_APOSTROPHE
    {44, "zxcvbnm,./"},    // KEY_Z .. KEY_SLASH
    {57, " "},             // KEY_SPACE
};
// X11 and Wayland scan codes are the Linux input code plus this offset.
constexpr int kXkbOffset = 8;

}  // namespace

char PcKeyOfScanCode(unsigned scanCode) {
    // For example, scan code 24 gives code 16, the first code of the "qwertyuiop[]" run, so the
    // result is 'q'.
    const int code = static_cast<int>(scanCode) - kXkbOffset;
    for (const CodeRun& run : kCodeRuns) {
        // Each run covers codes firstCode up to, but not including, firstCode plus its length. The
        // first run covers 2..13, so code 13 gives '=' and code 14 matches nothing.
        if (code >= run.firstCode && code < run.firstCode + static_cast<int>(run.keys.size()))
            return run.keys[static_cast<std::size_t>(code - run.firstCode)];
    }
    // Zero marks a key that does not play.
    return 0;
}

namespace {

char FromKey(int key) {
    // Qt's codes for A..Z and for 0..9 are consecutive, so an offset gives a lower-case letter or
    // a digit.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char>('a' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<char>('0' + (key - Qt::Key_0));
    switch (key) {
        case Qt::Key_Space: return ' ';
        case Qt::Key_Comma: return ',';
        case Qt::Key_Period: return '.';
        case Qt::Key_Slash: return '/';
        case Qt::Key_Semicolon: return ';';
        case Qt::Key_Apostrophe: return '\'';
        case Qt::Key_BracketLeft: return '[';
        case Qt::Key_BracketRight: return ']';
        case Qt::Key_Minus: return '-';
        case Qt::Key_Equal: return '=';
        default: return 0;
    }
}

// Only on these platforms is a native scan code taken as the key's place; elsewhere the Qt key
// code is used.
bool ScanCodesArePlaces() {
    const QString platform = QGuiApplication::platformName();
    return platform == "xcb" || platform.startsWith("wayland");
}

}  // namespace

bool KeyStrokes::Press(char key, std::uint64_t timestamp, std::string& releasedFirst) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        // Same key and the same non-zero time stamp as a waiting release means auto-repeat. The
        // release is dropped, the key stays down and the press does not strike.
        if (it->key == key && timestamp != 0 && it->timestamp == timestamp) {
            waiting_.erase(it);  // a repeat: the key never went up
            return false;
        }
    }
    // All other waiting releases become real before this press, including an earlier release of
    // this same key. For example, a release of 'a' at 100 followed by a press of 'a' at 130 puts
    // "a" into releasedFirst, clears its down state, and the press then strikes.
    releasedFirst += TakeReleases();
    auto& down = down_[static_cast<unsigned char>(key)];
    // Auto-repeat that sends presses alone lands here, because the key is still down.
    if (down) return false;
    down = true;
    return true;
}

void KeyStrokes::Release(char key, std::uint64_t timestamp) {
    // A release of a key that is not down is ignored, so it can never clear the state of a later
    // press.
    if (down_[static_cast<unsigned char>(key)]) waiting_.push_back({key, timestamp});
}

std::string KeyStrokes::TakeReleases() {
    std::string released;
    for (const WaitingRelease& release : waiting_) {
        auto& down = down_[static_cast<unsigned char>(release.key)];
        // Two waiting releases of one key yield it only once, because the first one clears its
        // down state.
        if (!down) continue;
        down = false;
        released.push_back(release.key);
    }
    waiting_.clear();
    return released;
}

void KeyStrokes::Clear() {
    down_.fill(false);
    waiting_.clear();
}

char PcKeyOf(const QKeyEvent& event) {
    // A scan code of 0 means the platform gave none, so the Qt key code is used instead.
    if (event.nativeScanCode() != 0 && ScanCodesArePlaces()) return PcKeyOfScanCode(event.nativeScanCode());
    return FromKey(event.key());
}

}  // namespace tap
