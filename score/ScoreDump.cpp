/*
 * Turns a ScoreModel into a line-per-item text and back again. WriteScoreDump writes the counts
 * first, then one Bar line for each hand, kind and bar up to LastBar, then every On and Off text
 * of each hand. ReadScoreDump empties the model and reads the lines through TextLines, storing
 * each item through the model's setters and stopping at the first bad line. On and Off lines are
 * cut at their first "[" before they are split into words, so blanks inside a slot text stay part
 * of it. Every other line is a key followed only by integers.
 */
#include "score/ScoreDump.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "score/TextLines.h"

namespace tap {
namespace {

// Writes one slot line. For example, tag "On", hand 0, slot 3 and text "Cn4-10" give "On 0 3
// [Cn4-10]", and an empty text still gives "[]".
void AppendText(std::string& out, const char* tag, int hand, int slot, const std::string& text) {
    out += tag;
    out += ' ' + std::to_string(hand) + ' ' + std::to_string(slot) + " [" + text + "]\n";
}

// True only when the whole word is a number that fits an int. "12x" fails because the parse stops
// short, a leading "+" fails because from_chars takes no plus sign, and an overflow fails through
// the error code.
bool ParseInt(std::string_view word, int& value) {
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

}  // namespace

std::string WriteScoreDump(const ScoreModel& score) {
    std::string out;
    out += "LastBar " + std::to_string(score.LastBar) + '\n';
    out += "VoiceCount " + std::to_string(score.VoiceCount) + '\n';
    for (int hand = 0; hand < 2; ++hand)
        out += "SlotCount " + std::to_string(hand) + ' ' +
               std::to_string(score.SlotCount[static_cast<std::size_t>(hand)]) + '\n';
    // Clamped so the bar loop stays within 0..kMaxBar whatever LastBar holds; a negative LastBar
    // still writes bar 0.
    const int lastBar = std::min(std::max(score.LastBar, 0), kMaxBar);
    for (int hand = 0; hand < 2; ++hand)
        for (int kind = 0; kind < 2; ++kind)
            for (int bar = 0; bar <= lastBar; ++bar)
                out += "Bar " + std::to_string(hand) + ' ' + std::to_string(kind) + ' ' +
                       std::to_string(bar) + ' ' + std::to_string(score.BarFirstSlot(hand, kind, bar)) + '\n';
    for (int hand = 0; hand < 2; ++hand) {
        const int count = std::min(std::max(score.SlotCount[static_cast<std::size_t>(hand)], 0), kMaxSlot);
        // Note-on lines start at slot 1, the range the reader accepts for them. Note-off lines
        // start at slot 0, and every slot up to the count is written, even when its text is empty.
        for (int slot = 1; slot <= count; ++slot) AppendText(out, "On", hand, slot, score.SlotNotesOn(hand, slot));
        for (int slot = 0; slot <= count; ++slot) AppendText(out, "Off", hand, slot, score.SlotNotesOff(hand, slot));
    }
    return out;
}

bool ReadScoreDump(std::string_view text, ScoreModel& score, std::string& error) {
    score = ScoreModel{};
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lines.Number()) + ": " + why;
            return false;
        };
        // The space after the tag keeps words such as "Once" from counting as slot lines.
        if (line.starts_with("On ") || line.starts_with("Off ")) {
            // "On" and "Off" differ in their second character.
            const bool on = line[1] == 'n';
            const std::size_t open = line.find('[');
            if (open == std::string_view::npos || line.back() != ']') return fail("expected [TEXT]");
            const auto words = SplitWords(line.substr(0, open));
            int hand = 0, slot = 0;
            if (words.size() != 3 || !ParseInt(words[1], hand) || !ParseInt(words[2], slot))
                return fail("expected hand and slot numbers");
            // Takes the text between the first "[" and the final "]". For "On 0 1 [Cn4-10]", open
            // is 7 and the length 15 - 7 - 2 = 6 gives "Cn4-10".
            std::string body(line.substr(open + 1, line.size() - open - 2));
            // Note-on slots start at 1, so "On 0 0 [...]" is refused here even though
            // SetSlotNotesOn itself would take slot 0.
            if (hand < 0 || hand > 1 || slot < (on ? 1 : 0) || slot > kMaxSlot)
                return fail("hand or slot out of range");
            if (on ? !score.SetSlotNotesOn(hand, slot, std::move(body))
                   : !score.SetSlotNotesOff(hand, slot, std::move(body)))
                return fail("slot out of range");
            continue;
        }
        const auto words = SplitWords(line);
        std::vector<int> numbers;
        // Every word after the key must be an integer before the key is looked at. So "LastBar x"
        // reports "'x' is not a number" rather than an unknown item.
        for (std::size_t i = 1; i < words.size(); ++i) {
            int value = 0;
            if (!ParseInt(words[i], value)) return fail("'" + std::string(words[i]) + "' is not a number");
            numbers.push_back(value);
        }
        // A line made only of blanks has no words, gets an empty key and ends as an unknown item.
        const std::string_view key = words.empty() ? std::string_view{} : words[0];
        // A known key with the wrong count of numbers, such as "LastBar 3 4", also falls to the
        // unknown-item branch.
        if (key == "LastBar" && numbers.size() == 1) {
            if (numbers[0] < 0 || numbers[0] > kMaxBar) return fail("LastBar outside 0..2000");
            score.LastBar = numbers[0];
        } else if (key == "VoiceCount" && numbers.size() == 1) {
            if (numbers[0] < 0 || numbers[0] > kMaxVoice) return fail("VoiceCount outside 0..100");
            score.VoiceCount = numbers[0];
        } else if (key == "SlotCount" && numbers.size() == 2) {
            if (numbers[0] < 0 || numbers[0] > 1 || numbers[1] < 0 || numbers[1] > kMaxSlot)
                return fail("SlotCount out of range");
            score.SlotCount[static_cast<std::size_t>(numbers[0])] = numbers[1];
        } else if (key == "Bar" && numbers.size() == 4) {
            // Hand and kind are checked here, while SetBarFirstSlot refuses a bar outside
            // 0..kMaxBar or a value outside -32768..32767. A Bar line is not compared with
            // LastBar.
            if (numbers[0] < 0 || numbers[0] > 1 || numbers[1] < 0 || numbers[1] > 1 ||
                !score.SetBarFirstSlot(numbers[0], numbers[1], numbers[2], numbers[3]))
                return fail("Bar entry out of range");
        } else {
            // Quotes at most the first 40 characters of the offending line.
            return fail("unknown item '" + std::string(line.substr(0, 40)) + "'");
        }
    }
    // Counts and tables are not compared with each other here; CheckScoreInvariants reports such
    // mismatches.
    return true;
}

}  // namespace tap
