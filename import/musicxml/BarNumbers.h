#pragma once
// Which bar of the piece a <measure> is. Bars follow one another in the order the file writes
// them; a bar's number only labels it. A number that runs on ahead (an excerpt starting at bar
// 5, a skipped number) is kept, so the usual labels stay the bars' own; a number that repeats,
// goes back or is not a plain number ("X1", "2a") takes the bar after the one before, and is
// counted for one gathered report line. A bar that names no number follows the one before.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tap {

class BarNumbers {
public:
    // The number text of a "<measure" line: what stands between the quotes after
    // "number=\""; nothing when the line names none.
    static std::optional<std::string_view> NumberText(std::string_view line);

    // The bar the next <measure> of the part is, given its number text.
    std::int64_t Next(std::optional<std::string_view> numberText);
    // A new part starts counting afresh.
    void StartPart();

    // Bars whose number repeated, went back or was no number, over every part.
    int Misnumbered() const { return misnumbered_; }
    // The first of them: the bar it became and its number text.
    std::int64_t FirstMisnumberedBar() const { return firstBar_; }
    const std::string& FirstMisnumberedText() const { return firstText_; }

private:
    bool partStarted_ = false;
    std::int64_t bar_ = 0;         // the bar given last
    std::int64_t lastNumber_ = -1;  // the last plain number met in the part
    int misnumbered_ = 0;
    std::int64_t firstBar_ = 0;
    std::string firstText_;
};

}  // namespace tap
