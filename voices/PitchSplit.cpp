/*
 * Splits a score read all in the right hand into two hands at the split note. Each read slot's
 * note-on text is cut into per-hand pitch and voice parts, and each non-empty part is appended as
 * a new slot of that hand. upTo maps every read slot to each hand's latest slot so far, and that
 * map then places releases and bar starts. Releases are routed by their own pitch to the mapped
 * slot, and press times follow origin back to the read slot. The rebuilt model replaces score
 * whole at the end.
 */
#include "voices/PitchSplit.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "score/PitchCodes.h"

namespace tap {
namespace {

// Every pitch code and voice code is three characters wide.
constexpr std::size_t kCodeSize = 3;

struct HandSlots {
    std::vector<std::string> on{std::string()};   // slot 0 sounds nothing
    std::vector<std::string> off{std::string()};
    std::vector<int> origin{0};                    // the slot of the read piece each slot comes from
    // upTo stays 0 until the hand has a slot, so releases before the hand's first press go to its
    // slot 0.
    std::vector<int> upTo;                         // per slot of the read piece: this hand's slots so far
    std::vector<double> lastEndMs;                 // per slot: the latest release time given to it, or -1
};

int HandOfCode(std::string_view code, double splitNote) {
    // Only notes strictly below the split go left: with 60.5, note 60 goes left and 61 goes right;
    // with 60, note 60 goes right.
    return PitchCodeToNote(code) < splitNote ? kLeftHand : kRightHand;
}

// A note-on text's pitch codes and voice codes, taken apart by hand.
std::array<std::string, 2> SplitChord(std::string_view text, double splitNote) {
    std::array<std::string, 2> pitches, voices;
    // The text holds all pitch codes, then the same number of voice codes, so code k's voice sits
    // half characters further on.
    const std::size_t half = text.size() / 2;
    for (std::size_t at = 0; at + kCodeSize <= half; at += kCodeSize) {
        const std::string_view code = text.substr(at, kCodeSize);
        const int hand = HandOfCode(code, splitNote);
        pitches[static_cast<std::size_t>(hand)] += code;
        voices[static_cast<std::size_t>(hand)] += text.substr(half + at, kCodeSize);
    }
    // Each hand's part keeps that layout: its pitches followed by their voices.
    return {pitches[0] + voices[0], pitches[1] + voices[1]};
}

}  // namespace

void SplitHandsByPitch(ScoreModel& score, SlotTimes& times, double splitNote) {
    const int count = std::clamp(score.SlotCount[kRightHand], 0, kMaxSlot);
    // Times are kept only when the right hand has a press time for every slot 0..count.
    const bool timed = times.on[kRightHand].size() > static_cast<std::size_t>(count);
    std::array<HandSlots, 2> hands;
    for (HandSlots& hand : hands) hand.upTo.assign(static_cast<std::size_t>(count) + 1, 0);

    for (int slot = 1; slot <= count; ++slot) {
        std::array<std::string, 2> parts = SplitChord(score.SlotNotesOn(kRightHand, slot), splitNote);
        const bool silent = parts[0].empty() && parts[1].empty();
        for (int h = 0; h < 2; ++h) {
            HandSlots& hand = hands[static_cast<std::size_t>(h)];
            // A silent read slot still makes a right-hand slot, keeping a press to tap; the left
            // hand skips it.
            if (!parts[static_cast<std::size_t>(h)].empty() || (silent && h == kRightHand)) {
                hand.on.push_back(std::move(parts[static_cast<std::size_t>(h)]));
                hand.off.emplace_back();
                hand.origin.push_back(slot);
            }
            // Recorded for every read slot, whether or not this hand took a slot there.
            hand.upTo[static_cast<std::size_t>(slot)] = static_cast<int>(hand.on.size()) - 1;
        }
    }
    for (HandSlots& hand : hands) hand.lastEndMs.assign(hand.on.size(), -1.0);

    // Releases beyond the last press belong to it, as the readers give them.
    for (int slot = 0; slot <= score.StoredSlots(kRightHand); ++slot) {
        const std::string_view ends = score.SlotNotesOff(kRightHand, slot);
        // Stored release slots past count map to the last read slot.
        const auto readSlot = static_cast<std::size_t>(std::min(slot, count));
        for (std::size_t at = 0; at + kCodeSize <= ends.size(); at += kCodeSize) {
            const std::string_view code = ends.substr(at, kCodeSize);
            HandSlots& hand = hands[static_cast<std::size_t>(HandOfCode(code, splitNote))];
            const auto target = static_cast<std::size_t>(hand.upTo[readSlot]);
            hand.off[target] += code;
            // The latest release among the notes routed to a slot wins.
            if (timed) hand.lastEndMs[target] = std::max(hand.lastEndMs[target], times.Off(kRightHand, slot));
        }
    }

    ScoreModel split;
    split.LastBar = score.LastBar;
    split.VoiceCount = score.VoiceCount;
    // Only Voices is moved; the loops below still read score's slots and bar table.
    split.Voices = std::move(score.Voices);
    SlotTimes splitTimes;
    for (int h = 0; h < 2; ++h) {
        HandSlots& hand = hands[static_cast<std::size_t>(h)];
        const int slots = static_cast<int>(hand.on.size()) - 1;
        split.SlotCount[static_cast<std::size_t>(h)] = slots;
        for (int slot = 0; slot <= slots; ++slot) {
            // Slot 0 holds releases only, never a press.
            if (slot > 0) split.SetSlotNotesOn(h, slot, std::move(hand.on[static_cast<std::size_t>(slot)]));
            split.SetSlotNotesOff(h, slot, std::move(hand.off[static_cast<std::size_t>(slot)]));
        }
        for (int kind : {kKindOn, kKindOff}) {
            for (int bar = 0; bar <= score.StoredBars(kRightHand, kind); ++bar) {
                const int first = score.BarFirstSlot(kRightHand, kind, bar);
                const int before = std::clamp(first - 1, 0, count);
                // A bar whose first read slot is f starts each hand right after its last slot
                // before f. For example, upTo[4] = 2 with f = 5 gives slot 3. Starts of 0 or below
                // are copied as they are.
                split.SetBarFirstSlot(h, kind, bar, first <= 0 ? first : hand.upTo[static_cast<std::size_t>(before)] + 1);
            }
        }
        if (!timed) continue;
        auto& on = splitTimes.on[static_cast<std::size_t>(h)];
        auto& off = splitTimes.off[static_cast<std::size_t>(h)];
        // Slot 0 keeps origin 0, so it takes the read piece's slot-0 time.
        for (int slot = 0; slot <= slots; ++slot) on.push_back(times.On(kRightHand, hand.origin[static_cast<std::size_t>(slot)]));
        for (int slot = 0; slot <= slots; ++slot) {
            const double end = hand.lastEndMs[static_cast<std::size_t>(slot)];
            // A slot with no routed release ends at the next slot's press, and the last slot ends
            // at its own press.
            off.push_back(end >= 0 ? end : on[static_cast<std::size_t>(std::min(slot + 1, slots))]);
        }
    }
    score = std::move(split);
    times = std::move(splitTimes);
}

}  // namespace tap
