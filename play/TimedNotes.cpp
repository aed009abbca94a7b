/*
 * Turns a score's slots into one time-ordered list of MIDI note-ons, note-offs and optional
 * metronome clicks for a passage. BuildPassage gathers each chosen hand's presses (AddPresses,
 * with velocities from LevelWalk) and releases (AddReleases). It then gives every entry its piece
 * time from SlotTimes and adds clicks and an optional count-in bar. Finally it converts piece
 * milliseconds to nanoseconds from the passage origin at the asked tempo, sorts the list and cuts
 * it at kMaxPassageMs. Entries with message 0 carry only a hand and slot, so a slot with no notes
 * still moves the positions.
 */
#include "play/TimedNotes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "score/PitchCodes.h"

namespace tap {
namespace {

// Packed as a MIDI short message: status in the low byte, key in the next, velocity in the third.
constexpr std::uint32_t NoteOnMessage(int note, int velocity) {
    return 0x90u | static_cast<std::uint32_t>(note) << 8 | static_cast<std::uint32_t>(velocity) << 16;
}
constexpr std::uint32_t NoteOffMessage(int note) { return 0x80u | static_cast<std::uint32_t>(note) << 8; }

// Joins every decimal digit of the code into one number and subtracts 10: a code whose digits are
// "12" gives voice 2. A code with no digits gives -10, which Velocity treats as outside the voices
// and so plays at full touch.
int VoiceOfCode(std::string_view code) {
    int number = 0;
    for (char c : code)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    return number - 10;
}

// The voice levels in force as a hand walks its slots bar by bar.
class LevelWalk {
public:
    // Replays every bar from 0 through upToBar, so a level set in an earlier bar is still in force
    // when the passage starts later.
    LevelWalk(const BalanceLevels* levels, int upToBar) : levels_(levels) {
        for (int bar = 0; bar <= upToBar; ++bar) Apply(bar);
    }
    // Items of the same bar are applied in order, so a later item for a voice overrides an earlier
    // one. Bars past the table, negative bars and a null table change nothing, which leaves every
    // level at 0.
    void Apply(int bar) {
        if (levels_ == nullptr || bar < 0 || static_cast<std::size_t>(bar) >= levels_->bars.size()) return;
        for (const BalanceItem& item : levels_->bars[static_cast<std::size_t>(bar)])
            level_[static_cast<std::size_t>(item.voice)] = item.level;
    }
    // The level lowers the touch by that percentage: level 25 at touch 80 gives 75 * 80 / 100 =
    // 60. The result is kept in MIDI's 0..127.
    int Velocity(int voice, int touch) const {
        const int level = voice >= 0 && voice <= kMaxVoice ? level_[static_cast<std::size_t>(voice)] : 0;
        return std::clamp((100 - level) * touch / 100, 0, 127);
    }

private:
    const BalanceLevels* levels_;
    std::array<int, kMaxVoice + 1> level_{};
};

void AddPresses(const ScoreModel& score, const PassageOptions& options, int hand,
                std::vector<TimedNote>& out) {
    // Slots are numbered from 1; the walk starts at the first slot of fromBar, or at slot 1 when
    // the score reports less.
    LevelWalk levels(options.levels, options.fromBar);
    int bar = options.fromBar;
    const int first = score.BarFirstSlot(hand, kKindOn, options.fromBar);
    for (int slot = std::max(first, 1); slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot) {
        // Bars whose first slot this is (several when bars between have no slot of the hand).
        int entered = -1;
        // Advances through every bar that begins on this slot, applying each bar's levels before
        // this slot's velocities are computed.
        while (bar + 1 <= score.LastBar && score.BarFirstSlot(hand, kKindOn, bar + 1) == slot) {
            ++bar;
            levels.Apply(bar);
            entered = bar;
        }
        // The passage's first slot is credited to fromBar even when the loop moved on because
        // fromBar holds no slot of this hand.
        if (slot == first) entered = options.fromBar;
        TimedNote note;
        note.hand = static_cast<std::int8_t>(hand);
        note.press = true;
        note.slot = slot;
        // Only the first press of a right-hand slot carries the bar; the others are reset to -1
        // below.
        note.bar = hand == kRightHand ? entered : -1;
        const std::string& text = score.SlotNotesOn(hand, slot);
        // The text holds the pitch codes in its first half and, in the second half at the same
        // offsets, each note's voice code, three characters apiece.
        const std::size_t half = text.size() / 2;
        // An empty slot still gets one entry with message 0. A slot whose codes all fall outside
        // 0..127 gets no entry.
        if (half == 0) out.push_back(note);
        for (std::size_t i = 0; i + 3 <= half; i += 3) {
            const int pitch = PitchCodeToNote(std::string_view(text).substr(i, 3));
            if (pitch < 0 || pitch > 127) continue;
            note.message = NoteOnMessage(pitch, levels.Velocity(VoiceOfCode(std::string_view(text).substr(half + i, 3)),
                                                                options.velocity));
            out.push_back(note);
            note.bar = -1;
        }
    }
}

// Release texts hold only pitch codes, three characters each, with no voice half; the entries keep
// press false.
void AddReleases(const ScoreModel& score, const PassageOptions& options, int hand, std::vector<TimedNote>& out) {
    const int first = std::max(score.BarFirstSlot(hand, kKindOff, options.fromBar), std::int16_t{1});
    for (int slot = first; slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot) {
        TimedNote note;
        note.hand = static_cast<std::int8_t>(hand);
        note.slot = slot;
        const std::string& text = score.SlotNotesOff(hand, slot);
        if (text.empty()) out.push_back(note);
        for (std::size_t i = 0; i + 3 <= text.size(); i += 3) {
            const int pitch = PitchCodeToNote(std::string_view(text).substr(i, 3));
            if (pitch < 0 || pitch > 127) continue;
            note.message = NoteOffMessage(pitch);
            out.push_back(note);
        }
    }
}

// A click counts as a press when its status nibble is note-on. Its hand and slot stay at their
// defaults.
TimedNote Click(double pieceMs, std::uint32_t message) {
    TimedNote click;
    click.pieceMs = pieceMs;
    click.message = message;
    click.press = (message & 0xF0) == 0x90;
    return click;
}

// Clicks on the beats from fromMs up to (not at) untilMs, each moved by shiftMs; a beat on a bar's start
// is accented.
void AddClicks(const SlotTimes& times, double fromMs, double untilMs, double shiftMs, std::vector<TimedNote>& out) {
    // The beat lookup below relies on times.bars being sorted. Each beat gives an on at beat +
    // shiftMs and an off kClickMs later, with velocity 100 on a downbeat and 80 elsewhere.
    for (const double beat : times.beats) {
        if (beat < fromMs || beat >= untilMs) continue;
        const bool downbeat = std::binary_search(times.bars.begin(), times.bars.end(), beat);
        const int note = downbeat ? kClickAccentNote : kClickNote;
        out.push_back(Click(beat + shiftMs, 0x99u | static_cast<std::uint32_t>(note) << 8 | (downbeat ? 100u : 80u) << 16));
        out.push_back(Click(beat + shiftMs + kClickMs, 0x89u | static_cast<std::uint32_t>(note) << 8));
    }
}

// The bar a passage asked to start at bar 1 really starts at: a pickup before bar 1, a bar 0
// that takes time, is where the piece begins.
int FirstBarOfPassage(const SlotTimes& times, int fromBar) {
    // Only bar 1 can be moved, and only to 0 when both bar starts are known and bar 0 begins
    // earlier.
    if (fromBar != 1) return fromBar;
    const auto pickup = times.BarStart(0);
    const auto first = times.BarStart(1);
    return pickup && first && *pickup < *first ? 0 : fromBar;
}

}  // namespace

std::vector<TimedNote> BuildPassage(const ScoreModel& score, const SlotTimes& times, const PassageOptions& asked) {
    PassageOptions options = asked;
    // The adjusted bar is what both the slot walk and the origin below use.
    options.fromBar = FirstBarOfPassage(times, asked.fromBar);
    std::vector<TimedNote> notes;
    for (int hand = 0; hand < 2; ++hand) {
        if (!options.hands[static_cast<std::size_t>(hand)]) continue;
        AddPresses(score, options, hand, notes);
        AddReleases(score, options, hand, notes);
    }
    // Time 0 is the start of the bar the passage begins at, so a rest there is kept.
    double originMs = times.BarStart(options.fromBar).value_or(INFINITY);
    // With no known bar start, the origin comes from the earliest press alone, and clicks run from
    // there.
    double lastMs = originMs == INFINITY ? 0 : originMs;
    for (TimedNote& note : notes) {
        note.pieceMs = note.press ? times.On(note.hand, note.slot) : times.Off(note.hand, note.slot);
        if (note.press) originMs = std::min(originMs, note.pieceMs);
        lastMs = std::max(lastMs, note.pieceMs);
    }
    // Clicks stop before lastMs, the latest press or release.
    if (options.metronome) AddClicks(times, originMs, lastMs, 0, notes);
    if (options.countIn) {
        const auto start = times.BarStart(options.fromBar);
        const auto next = times.BarStart(options.fromBar + 1);
        // The count-in needs a known bar start with no press before it. Example: bar starts at
        // 4000 ms and the next at 6000. Its beats 4000..<6000 are clicked at 2000..<4000, and the
        // origin moves to 2000. The 1e-6 keeps out the beat exactly at the next bar's start.
        if (start && *start <= originMs) {
            const double length = next ? *next - *start : 0;
            if (length > 0) {
                AddClicks(times, *start, *start + length - 1e-6, -length, notes);
                originMs = *start - length;
            }
        }
    }
    const double percent = std::clamp(options.tempoPercent, kMinTempoPercent, kMaxTempoPercent);
    for (TimedNote& note : notes) {
        // At 50 percent, 1000 ms past the origin becomes 2e9 ns. Anything before the origin is
        // held at 0.
        note.ns = std::llround(std::max(0.0, note.pieceMs - originMs) * 1e6 * 100 / percent);
        // A release at its own press's time still comes after it, or the note would hang.
        if (!note.press && !IsClick(note.message) && note.pieceMs <= times.On(note.hand, note.slot)) ++note.ns;
    }
    // Same-time entries put releases first, so a key struck again is released before it sounds
    // anew. The +1 ns above keeps a zero-length note's release after its own press. The stable
    // sort keeps build order among other ties.
    std::stable_sort(notes.begin(), notes.end(), [](const TimedNote& a, const TimedNote& b) {
        return a.ns != b.ns ? a.ns < b.ns : (!a.press && b.press);
    });
    constexpr std::int64_t kLimitNs = kMaxPassageMs * 1000000;
    // Click presses past the limit go too. Releases and click offs later than the limit are moved
    // onto it, so every note still sounding stops there.
    std::erase_if(notes, [](const TimedNote& note) { return note.press && note.ns > kLimitNs; });
    for (TimedNote& note : notes) note.ns = std::min(note.ns, kLimitNs);
    return notes;
}

}  // namespace tap
