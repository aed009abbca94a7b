/*
 * Stores and checks the slot and bar tables of ScoreModel. Each hand has a vector of note-on texts
 * and one of note-off texts, both indexed by slot, and for each kind a 16-bit vector of first
 * slots indexed by bar. Reads fall back to a shared empty string or 0 outside what is stored.
 * Writes refuse indexes outside the capacities and otherwise grow the vectors just far enough,
 * filling any gap with empty text or 0. CheckScoreInvariants walks every stored slot and every bar
 * up to LastBar and returns one message per broken rule.
 */
#include "score/ScoreModel.h"

namespace tap {
namespace {

// Returned by reference for slots that hold nothing, so a read never has to grow a table.
const std::string kEmpty;

// Also used for kinds, which are likewise 0 or 1.
bool ValidHand(int hand) { return hand == 0 || hand == 1; }

// Grows the table to index + 1 entries when it is shorter and never shrinks it. A table of 3
// entries given index 5 becomes 6 entries, with entries 3 to 5 default-made.
template <typename T>
void GrowTo(std::vector<T>& table, int index) {
    if (static_cast<int>(table.size()) <= index) table.resize(static_cast<std::size_t>(index) + 1);
}

// Reads three characters from i, and callers pass only an i with three characters left. It expects
// a letter A-G, one of the five signs and an octave digit, as in "Eb4".
bool IsPitchCodeAt(const std::string& text, std::size_t i) {
    const char letter = text[i];
    const char sign = text[i + 1];
    const char octave = text[i + 2];
    return letter >= 'A' && letter <= 'G' &&
           (sign == 'B' || sign == 'b' || sign == 'n' || sign == '#' || sign == 'x') &&
           octave >= '0' && octave <= '9';
}

// Accepts "-10" to "-99": a dash, a digit 1-9, then any digit.
bool IsVoiceCodeAt(const std::string& text, std::size_t i) {
    return text[i] == '-' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] >= '0' &&
           text[i + 2] <= '9';
}

}  // namespace

// A hand other than 0 or 1, a negative slot or a slot past the table all give the empty text.
const std::string& ScoreModel::SlotNotesOn(int hand, int slot) const {
    if (!ValidHand(hand) || slot < 0) return kEmpty;
    const auto& table = notesOn_[Index(hand)];
    return slot < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(slot)] : kEmpty;
}

const std::string& ScoreModel::SlotNotesOff(int hand, int slot) const {
    if (!ValidHand(hand) || slot < 0) return kEmpty;
    const auto& table = notesOff_[Index(hand)];
    return slot < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(slot)] : kEmpty;
}

// Outside the stored bars, and for any hand or kind other than 0 or 1, the result is 0.
std::int16_t ScoreModel::BarFirstSlot(int hand, int kind, int bar) const {
    if (!ValidHand(hand) || !ValidHand(kind) || bar < 0) return 0;
    const auto& table = barFirstSlot_[Index(hand)][Index(kind)];
    return bar < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(bar)] : 0;
}

// The note-off table grows too, because StoredSlots measures the note-off table. Without this, an
// on text past the last off slot would be missed by dumps and checks.
bool ScoreModel::SetSlotNotesOn(int hand, int slot, std::string text) {
    if (!ValidHand(hand) || slot < 0 || slot > kMaxSlot) return false;
    auto& table = notesOn_[Index(hand)];
    GrowTo(table, slot);
    GrowTo(notesOff_[Index(hand)], slot);
    table[static_cast<std::size_t>(slot)] = std::move(text);
    return true;
}

bool ScoreModel::SetSlotNotesOff(int hand, int slot, std::string text) {
    if (!ValidHand(hand) || slot < 0 || slot > kMaxSlot) return false;
    auto& table = notesOff_[Index(hand)];
    GrowTo(table, slot);
    table[static_cast<std::size_t>(slot)] = std::move(text);
    return true;
}

// Adds to what the slot already holds; a slot not yet stored starts out empty.
bool ScoreModel::AppendSlotNotesOff(int hand, int slot, std::string_view text) {
    if (!ValidHand(hand) || slot < 0 || slot > kMaxSlot) return false;
    auto& table = notesOff_[Index(hand)];
    GrowTo(table, slot);
    table[static_cast<std::size_t>(slot)] += text;
    return true;
}

bool ScoreModel::SetBarFirstSlot(int hand, int kind, int bar, int value) {
    if (!ValidHand(hand) || !ValidHand(kind) || bar < 0 || bar > kMaxBar) return false;
    // Keeps value within int16_t, so the cast below is exact.
    if (value < -32768 || value > kMaxBarFirstSlot) return false;
    auto& table = barFirstSlot_[Index(hand)][Index(kind)];
    GrowTo(table, bar);
    table[static_cast<std::size_t>(bar)] = static_cast<std::int16_t>(value);
    return true;
}

// Only the vectors are emptied; LastBar, VoiceCount, SlotCount and Voices keep their values.
void ScoreModel::ClearTables() {
    for (int hand = 0; hand < 2; ++hand) {
        notesOn_[Index(hand)].clear();
        notesOff_[Index(hand)].clear();
        for (auto& table : barFirstSlot_[Index(hand)]) table.clear();
    }
}

std::vector<std::string> CheckScoreInvariants(const ScoreModel& score) {
    std::vector<std::string> problems;
    auto report = [&](std::string text) { problems.push_back(std::move(text)); };
    if (score.LastBar < 0 || score.LastBar > kMaxBar)
        report("LastBar " + std::to_string(score.LastBar) + " outside 0..2000");
    for (int hand = 0; hand < 2; ++hand) {
        const std::string h = std::to_string(hand);
        const int count = score.SlotCount[static_cast<std::size_t>(hand)];
        if (count < 0 || count > kMaxSlot)
            report("SlotCount " + h + " = " + std::to_string(count) + " outside 0..100000");
        if (score.StoredSlots(hand) > kMaxSlot) report("hand " + h + " stores slots past 100000");
        // Runs inclusive up to StoredSlots; a hand with no stored slots gives -1, and the loop
        // then does not run.
        for (int slot = 0; slot <= score.StoredSlots(hand); ++slot) {
            const std::string& on = score.SlotNotesOn(hand, slot);
            const std::string where = "hand " + h + " slot " + std::to_string(slot);
            // A note-on text is n pitch codes followed by n voice codes, three characters each.
            // For example, "Cn4Eb4-10-11" has 12 characters and half is 6, so pitches sit at 0 and
            // 3 and voices at 6 and 9.
            if (on.size() % 6 != 0) {
                report(where + ": note-on text '" + on + "' is not 6n characters");
            } else {
                const std::size_t half = on.size() / 2;
                for (std::size_t i = 0; i < half; i += 3) {
                    if (!IsPitchCodeAt(on, i) || !IsVoiceCodeAt(on, half + i)) {
                        report(where + ": note-on text '" + on + "' has a malformed code");
                        // Gives one report per slot, however many of its codes are bad.
                        break;
                    }
                }
            }
            // Slot 0 of the note-on table must stay empty.
            if (slot == 0 && !on.empty()) report(where + ": slot 0 of the note-on table is filled");
            const std::string& off = score.SlotNotesOff(hand, slot);
            // A note-off text is pitch codes only, so an empty text passes.
            bool offOk = off.size() % 3 == 0;
            for (std::size_t i = 0; offOk && i < off.size(); i += 3) offOk = IsPitchCodeAt(off, i);
            if (!offOk) report(where + ": note-off text '" + off + "' is malformed");
        }
        for (int kind = 0; kind < 2; ++kind) {
            // Starting at 0 makes a negative first entry count as a decrease.
            int previous = 0;
            // Only bars up to LastBar are checked; entries stored past it are not.
            for (int bar = 0; bar <= score.LastBar && bar <= kMaxBar; ++bar) {
                const int value = score.BarFirstSlot(hand, kind, bar);
                const std::string where =
                    "BarFirstSlot(" + h + "," + std::to_string(kind) + "," + std::to_string(bar) + ")";
                if (value < previous) report(where + " = " + std::to_string(value) + " decreases");
                // With SlotCount 10, a bar may start at slot 11, one past the last, but 12 is
                // reported.
                if (value > count + 1)
                    report(where + " = " + std::to_string(value) + " beyond SlotCount + 1");
                previous = value;
            }
        }
    }
    return problems;
}

}  // namespace tap
