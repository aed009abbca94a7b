/*
 * EditVoiceBalance repeats the input box and hands each non-empty answer to ApplyAnswer.
 * ApplyAnswer reads "bar,voice(-voice),percent" with LeadingNumber, appends items to that bar's
 * BalanceMap string and publishes the map. An answer whose bar is 0 clears every bar and every
 * level and ends the dialog. ToggleBalanceWithTwoHands flips the Dont_map check and stores its new
 * state in both live flags.
 */
#include "commands/BalanceCommands.h"

#include <string>
#include <string_view>

#include "play/BalanceLevels.h"
#include "score/NumberText.h"
#include "voices/map/BalanceText.h"

namespace tap {
namespace {

constexpr std::string_view kPrompt =
    "Bar , Voice(-Voice) , % (to finish enter nothing)\r\n"
    "Examples:\r\n"
    "1,2-4,15: in bar#1 sound level of voices 2,3,4 decrease a 15%\r\n"
    "23,2,0: In bar#23 voice 2 returns to maximum loudness (-0%)\r\n"
    "23,1,17: In bar#23 voice 1 level decrease a 17%\r\n"
    "(percentage is always absolut -in reference to the maximum-, not relative to the previous state)\r\n"
    "To delete a bar data enter bar,0 (Ex. 23,0)\r\n"
    "To delete all the map enter 0";

constexpr std::string_view kBadEntry = "Error with the data entered. Please enter again";

// The leading number of what follows the first occurrence of mark in text, or of text itself
// when mark does not occur.
double NumberAfter(std::string_view text, char mark) {
    // For "2-4,15" and mark '-', the text after the mark is "4,15", whose leading number is 4.
    const std::size_t at = text.find(mark);
    return LeadingNumber(at == std::string_view::npos ? text : text.substr(at + 1));
}

bool InRange(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

enum class Next { AskAgain, Finish };

Next ApplyAnswer(Program& p, std::string_view answer) {
    const double bar = LeadingNumber(answer);
    if (bar == 0) {
        ClearVoiceLevels(p.live);
        for (auto& items : p.settings.BalanceMap) items.clear();
        PublishBalanceMap(p);
        return Next::Finish;
    }
    const std::size_t comma = answer.find(',');
    // An answer without a comma is asked again without a message.
    if (comma == std::string_view::npos) return Next::AskAgain;

    // Numbers that would land outside the bar or voice tables are refused like any other bad entry.
    const std::int64_t barIndex = RoundHalfEven(bar);
    if (!InRange(barIndex, 0, kMaxBar)) {
        p.ui.MsgBox(kBadEntry);
        return Next::AskAgain;
    }
    // The bar's items are taken only once the index is known to lie in 0..kMaxBar.
    std::string& items = p.settings.BalanceMap[static_cast<std::size_t>(barIndex)];

    const std::string_view rest = answer.substr(comma + 1);
    const double firstVoice = LeadingNumber(rest);
    // "23,0": voice 0 deletes that bar's items and resets every voice level, then keeps asking.
    if (firstVoice == 0) {
        items.clear();
        ClearVoiceLevels(p.live);
        PublishBalanceMap(p);
        return Next::AskAgain;
    }
    double lastVoice = NumberAfter(rest, '-');
    if (lastVoice == 0) lastVoice = firstVoice;
    // For "2-4,15" the percentage is what follows the first comma of the rest, 15.
    const double percentage = NumberAfter(rest, ',');

    // A reversed range such as "1,4-2,10" is refused.
    if (lastVoice < firstVoice) {
        p.ui.MsgBox(kBadEntry);
        return Next::AskAgain;
    }
    const std::int64_t first = RoundHalfEven(firstVoice);
    const std::int64_t last = RoundHalfEven(lastVoice);
    if (first < 0) {
        p.ui.MsgBox(kBadEntry);
        return Next::AskAgain;
    }
    // The typed number is compared before rounding: 4.4 in a piece of 4 voices is refused though
    // it rounds to 4.
    if (lastVoice > p.score.VoiceCount) {
        p.ui.MsgBox("Voice" + SignedNumberText(lastVoice) + " does not exist");
        return Next::AskAgain;
    }
    // A level outside 0..100 would make the engine send a negative or boosted velocity.
    if (last > kMaxVoice || !(percentage >= 0 && percentage <= 100)) {
        p.ui.MsgBox(kBadEntry);
        return Next::AskAgain;
    }
    // Items are appended after the bar's earlier ones, so later entries for the same bar add to it
    // rather than replace it.
    items += BalanceItems(static_cast<int>(first), static_cast<int>(last), percentage);
    PublishBalanceMap(p);
    return Next::AskAgain;
}

}  // namespace

void EditVoiceBalance(Program& p) {
    while (true) {
        const std::string answer = p.ui.InputBox(kPrompt);
        // An empty answer ends the dialog with nothing changed by it.
        if (answer.empty()) return;
        if (ApplyAnswer(p, answer) == Next::Finish) return;
    }
}

void ToggleBalanceWithTwoHands(Program& p) {
    // The new state is the reverse of the current mark, and both SkipBalance and DontMapChoice
    // take it.
    const bool checked = !p.form.Dont_map.Value();
    p.form.Dont_map.SetValue(checked);
    p.live.SkipBalance.store(checked);
    p.live.DontMapChoice.store(checked);
}

void Command9_Click(Program& p) { EditVoiceBalance(p); }
void Dont_map_Click(Program& p) { ToggleBalanceWithTwoHands(p); }

}  // namespace tap
