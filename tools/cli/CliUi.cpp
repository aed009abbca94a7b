/*
 * Answers the program's dialogs without a person: input and file dialogs take the next queued
 * answer, and message boxes are counted and printed to stderr on one line.
 */
#include "CliUi.h"

#include <iostream>

namespace tap::cli {
namespace {

// An empty queue yields an empty string instead of failing.
std::string Take(std::deque<std::string>& queue) {
    if (queue.empty()) return {};
    std::string answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

std::string CliUi::InputBox(std::string_view) { return Take(inputAnswers); }

void CliUi::MsgBox(std::string_view text) {
    ++messageCount;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF counts as one break, so 'a\r\nb' becomes 'a | b'; a lone CR or LF also becomes ' |
        // '.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += " | ";
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            line += " | ";
        } else {
            line += text[i];
        }
    }
    std::cerr << "message: " << line << '\n';
}

std::string CliUi::OpenFileDialog(std::string_view, std::string_view) { return Take(fileAnswers); }
std::string CliUi::SaveFileDialog(std::string_view, std::string_view) { return Take(fileAnswers); }

}  // namespace tap::cli
