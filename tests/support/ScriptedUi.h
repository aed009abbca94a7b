#pragma once
// A Ui for tests: answers come from queues, every prompt and message is recorded.
#include <deque>
#include <string>
#include <vector>

#include "program/Ui.h"

namespace tap::test {

class ScriptedUi : public Ui {
public:
    // InputBox answers; std::nullopt is a cancelled box (empty text for InputBox); once
    // exhausted, empty text given with OK.
    std::deque<std::optional<std::string>> inputAnswers;
    std::deque<std::string> fileAnswers;   // open/save dialog answers; empty once exhausted
    std::vector<std::string> prompts;      // every InputBox prompt, in order
    std::vector<std::string> messages;     // every MsgBox text, in order
    std::vector<std::string> fileFilters;  // filter of every file dialog
    int quitCount = 0;

    std::string InputBox(std::string_view prompt) override;
    std::optional<std::string> InputBoxOrCancel(std::string_view prompt) override;
    void MsgBox(std::string_view text) override;
    std::string OpenFileDialog(std::string_view filter, std::string_view fileName) override;
    std::string SaveFileDialog(std::string_view filter, std::string_view fileName) override;
    void Quit() override { ++quitCount; }
};

}  // namespace tap::test
