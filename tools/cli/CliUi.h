#pragma once
// The command-line tool's Ui: each message box goes to stderr as "message: TEXT" (line breaks
// inside as " | "), input boxes take their answers from a queue the options fill (empty when
// none is left), and the open dialog answers with the file named on the command line.
#include <deque>
#include <string>

#include "program/Ui.h"

namespace tap::cli {

class CliUi : public Ui {
public:
    std::deque<std::string> inputAnswers;
    std::deque<std::string> fileAnswers;
    int messageCount = 0;

    std::string InputBox(std::string_view prompt) override;
    void MsgBox(std::string_view text) override;
    std::string OpenFileDialog(std::string_view filter, std::string_view fileName) override;
    std::string SaveFileDialog(std::string_view filter, std::string_view fileName) override;
    void Quit() override {}
};

}  // namespace tap::cli
