#include "commands/ReportText.h"

namespace tap {

namespace {

// The last line is open when it holds more than blanks and has no line break yet: the box
// emptied to " " by an open command takes the next report on the same line, as it always has.
bool LastLineHoldsText(std::string_view text) {
    const std::size_t lineStart = text.find_last_of("\r\n");
    const std::string_view lastLine = lineStart == std::string_view::npos ? text : text.substr(lineStart + 1);
    return lastLine.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace

void AppendReport(Program& p, std::string_view text) {
    if (LastLineHoldsText(p.form.Text2.Text())) p.form.Text2.AppendText("\r\n");
    p.form.Text2.AppendText(text);
}

}  // namespace tap
