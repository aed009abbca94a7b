/*
 * Implements the scripted Ui. Every dialog first records its prompt, text or filter, then pops the
 * next queued answer. An exhausted queue gives empty text, and InputBox turns a cancel into empty
 * text.
 */
#include "ScriptedUi.h"

namespace tap::test {
namespace {

std::string Take(std::deque<std::string>& queue) {
    if (queue.empty()) return {};
    std::string answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

std::optional<std::string> ScriptedUi::InputBoxOrCancel(std::string_view prompt) {
    prompts.emplace_back(prompt);
    // An exhausted queue answers as if OK was pressed on an empty box, never as a cancel.
    if (inputAnswers.empty()) return std::string();
    std::optional<std::string> answer = std::move(inputAnswers.front());
    inputAnswers.pop_front();
    return answer;
}

std::string ScriptedUi::InputBox(std::string_view prompt) { return InputBoxOrCancel(prompt).value_or(""); }

void ScriptedUi::MsgBox(std::string_view text) { messages.emplace_back(text); }

std::string ScriptedUi::OpenFileDialog(std::string_view filter, std::string_view) {
    fileFilters.emplace_back(filter);
    return Take(fileAnswers);
}

std::string ScriptedUi::SaveFileDialog(std::string_view filter, std::string_view) {
    fileFilters.emplace_back(filter);
    return Take(fileAnswers);
}

}  // namespace tap::test
