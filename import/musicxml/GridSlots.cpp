#include "import/musicxml/GridSlots.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "score/PitchCodes.h"

namespace tap {
namespace {

constexpr int kLowestKey = 21;    // A0
constexpr int kHighestKey = 112;  // E8: the scratch tables end here
constexpr std::string_view kRestCode = "Gn0";

// Codes by key, the last put for each key kept, and which keys hold one: a slot holds a few of
// the table's keys, and only those are visited.
class KeyedCodes {
public:
    void Put(int note, std::string_view code) {
        byKey_[static_cast<std::size_t>(note)] = code;
        held_[static_cast<std::size_t>(note) / 64] |= std::uint64_t{1} << (note % 64);
    }
    // The codes held, from A0 up.
    void AppendInKeyOrder(std::string& out) const {
        for (std::size_t word = 0; word < held_.size(); ++word)
            for (std::uint64_t keys = held_[word]; keys != 0; keys &= keys - 1) {
                const auto note = word * 64 + static_cast<std::size_t>(std::countr_zero(keys));
                if (note >= static_cast<std::size_t>(kLowestKey)) out += byKey_[note];
            }
    }

private:
    std::array<std::string_view, kHighestKey + 1> byKey_;
    std::array<std::uint64_t, (kHighestKey + 64) / 64> held_{};
};

}  // namespace

int NonRestCount(const std::string& codes) {
    int count = 0;
    for (std::size_t k = 0; k < codes.size(); k += 3)
        if (std::string_view(codes).substr(k, 3) != kRestCode) ++count;
    return count;
}

void GatherPendingReleases(ScoreModel& score, int hand, int on, int& off) {
    std::string gathered;
    for (int k = off; k <= on; ++k) {
        const std::string& released = score.SlotNotesOff(hand, k);
        const std::string& pressed = score.SlotNotesOn(hand, k);
        if (released.empty() || pressed.find(released) == std::string::npos)
            gathered += pressed.substr(0, pressed.size() / 2);
    }
    score.SetSlotNotesOff(hand, on, std::move(gathered));
    off = off + 1;
}

namespace {

// Release slots made after the last press have no key of their own: they join the last press's
// release, which happens at the latest of their places, so the last key ends them all, as it
// does in a MIDI file, rather than leave them sounding.
void JoinReleasesAfterLastPress(ScoreModel& score, int hand, int on, int off, SlotPlaces* places) {
    if (on < 1 || off <= on) return;
    std::string joined = score.SlotNotesOff(hand, on);
    for (int k = on + 1; k <= off; ++k) {
        joined += score.SlotNotesOff(hand, k);
        score.SetSlotNotesOff(hand, k, {});
    }
    score.SetSlotNotesOff(hand, on, std::move(joined));
    if (places != nullptr && places->off.size() > static_cast<std::size_t>(off)) {
        places->off[static_cast<std::size_t>(on)] = places->off[static_cast<std::size_t>(off)];
        places->off.resize(static_cast<std::size_t>(on) + 1);
    }
}

}  // namespace

int BuildGridSlots(ScoreModel& score, const NoteGrids& grids, int hand, int lastBar, double maxBarLength,
                   SlotPlaces* places) {
    int on = 0;
    int off = 0;
    GridPlace here;
    // Every release slot made from off + 1 to off happens here.
    auto placeReleases = [&](int from) {
        if (places != nullptr)
            for (int k = from + 1; k <= off; ++k) places->off.push_back(here);
    };
    const std::int64_t lastTick =
        static_cast<std::int64_t>(std::floor(std::clamp(maxBarLength, 0.0, static_cast<double>(kMaxGridTick))));
    // A tick without cells only runs the catch-up check, so a stretch of them is counted
    // rather than walked: each one gathers once while presses are two or more ahead.
    auto emptyTicks = [&](std::int64_t ticks) {
        while (ticks-- > 0 && on > off + 1) {
            const int before = off;
            ++here.tick;
            GatherPendingReleases(score, hand, on, off);
            placeReleases(before);
        }
    };

    int built = -1;
    for (int bar = 0; bar <= lastBar && bar <= kMaxBar; ++bar) {
        if (on + 1 > kMaxBarFirstSlot || off + 1 > kMaxBarFirstSlot) break;
        score.SetBarFirstSlot(hand, kKindOn, bar, on + 1);
        score.SetBarFirstSlot(hand, kKindOff, bar, off + 1);
        bool afterRest = false;
        std::int64_t previous = -1;
        for (const auto& [tick, cell] : grids.Bar(hand, bar)) {
            if (tick > lastTick) break;
            here = {bar, static_cast<int>(previous)};
            emptyTicks(tick - previous - 1);
            previous = tick;
            here = {bar, tick};
            const int offBefore = off;
            bool restsOnly = false;
            if (!cell.notesOn.empty()) {
                if (NonRestCount(cell.notesOn) == 0) {
                    restsOnly = true;
                } else {
                    ++on;
                    score.SetSlotNotesOn(hand, on, cell.notesOn + cell.voices);
                    if (places != nullptr) places->on.push_back(here);
                }
            }
            if (tick > 0 && !cell.notesOff.empty()) {
                if (!afterRest && NonRestCount(cell.notesOff) > 0) {
                    ++off;
                    score.SetSlotNotesOff(hand, off, cell.notesOff);
                }
                afterRest = false;
            }
            if (restsOnly) afterRest = true;
            if (on > off + 1) GatherPendingReleases(score, hand, on, off);
            placeReleases(offBefore);
        }
        here = {bar, static_cast<int>(previous)};
        emptyTicks(lastTick - previous);
        // Notes ending on the bar line are released with the bar they belong to.
        if (!afterRest) {
            const GridCell* next = grids.Find(hand, bar + 1, 0);
            if (next != nullptr && !next->notesOff.empty()) {
                ++off;
                score.SetSlotNotesOff(hand, off, next->notesOff);
                here = {bar + 1, 0};
                placeReleases(off - 1);
            }
        }
        built = bar;
    }
    JoinReleasesAfterLastPress(score, hand, on, off, places);
    score.SlotCount[static_cast<std::size_t>(hand & 1)] = on;
    return built;
}

void SortSlotPitches(ScoreModel& score, int hand, int slot) {
    // Views into the slot's own texts, which stay as they are until the sorted ones replace them.
    KeyedCodes notes;
    KeyedCodes voices;
    const std::string_view pressed = score.SlotNotesOn(hand, slot);
    const std::size_t half = pressed.size() / 2;
    for (std::size_t k = 0; k + 3 <= half; k += 3) {
        const std::string_view code = pressed.substr(k, 3);
        const int note = PitchCodeToNote(code);
        if (note < 0 || note > kHighestKey) continue;
        notes.Put(note, code);
        voices.Put(note, pressed.substr(half + k, 3));
    }
    std::string codes;
    codes.reserve(pressed.size());
    notes.AppendInKeyOrder(codes);
    voices.AppendInKeyOrder(codes);
    score.SetSlotNotesOn(hand, slot, std::move(codes));

    KeyedCodes releases;
    const std::string_view released = score.SlotNotesOff(hand, slot);
    for (std::size_t k = 0; k < released.size(); k += 3) {
        const std::string_view code = released.substr(k, 3);
        const int note = PitchCodeToNote(code);
        if (note < 0 || note > kHighestKey) continue;
        releases.Put(note, code);
    }
    std::string sorted;
    sorted.reserve(released.size());
    releases.AppendInKeyOrder(sorted);
    score.SetSlotNotesOff(hand, slot, std::move(sorted));
}

void FlushHeldNotes(ScoreModel& score, int hand, int count) {
    struct Held {
        int bar = 0;  // bar counter value when the pitch was sounded; 0 = not held
        std::string code;
    };
    std::array<Held, kHighestKey + 1> held{};
    int barCounter = 1;
    for (int slot = 1; slot <= count; ++slot) {
        if (slot == score.BarFirstSlot(hand, kKindOn, barCounter)) {
            // Bars without a slot of this hand share the slot number of the next bar. Past
            // the stored bars the table reads 0, which no slot number equals.
            ++barCounter;
            while (slot == score.BarFirstSlot(hand, kKindOn, barCounter)) ++barCounter;
            for (int note = 19; note <= kHighestKey; ++note) {
                Held& entry = held[static_cast<std::size_t>(note)];
                if (entry.bar > 0 && entry.bar < barCounter) {
                    score.AppendSlotNotesOff(hand, slot, entry.code);
                    entry = Held{};
                }
            }
        }
        const std::string& pressed = score.SlotNotesOn(hand, slot);
        const std::size_t half = pressed.size() / 2;
        for (std::size_t k = 0; k + 3 <= half; k += 3) {
            const int note = PitchCodeToNote(std::string_view(pressed).substr(k, 3));
            if (note >= 0 && note <= kHighestKey)
                held[static_cast<std::size_t>(note)] = Held{barCounter, pressed.substr(k, 3)};
        }
        const std::string& released = score.SlotNotesOff(hand, slot);
        for (std::size_t k = 0; k < released.size(); k += 3) {
            const int note = PitchCodeToNote(std::string_view(released).substr(k, 3));
            if (note >= 0 && note <= kHighestKey) held[static_cast<std::size_t>(note)] = Held{};
        }
    }
}

}  // namespace tap
