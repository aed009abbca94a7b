#pragma once
// How the program talks to the person: modal questions and messages, the file dialog, quitting.
// The window implements it with real dialogs; tests and the command-line tool script it.
#include <optional>
#include <string>
#include <string_view>

namespace tap {

class Ui {
public:
    virtual ~Ui() = default;
    // Prompt lines are joined by "\r\n". A cancelled box gives empty text.
    virtual std::string InputBox(std::string_view prompt) = 0;
    // The same question, telling a cancelled box (nothing) from an empty answer given with OK
    // (""), for the commands where Cancel must leave everything as it was. A Ui that cannot be
    // cancelled answers as InputBox does.
    virtual std::optional<std::string> InputBoxOrCancel(std::string_view prompt) { return InputBox(prompt); }
    // A message with an OK button only; returns when the person has closed it.
    virtual void MsgBox(std::string_view text) = 0;
    // filter like "*.mid"; returns the chosen path, empty when cancelled.
    virtual std::string OpenFileDialog(std::string_view filter, std::string_view fileName) = 0;
    virtual std::string SaveFileDialog(std::string_view filter, std::string_view fileName) = 0;
    virtual void Quit() = 0;
};

}  // namespace tap
