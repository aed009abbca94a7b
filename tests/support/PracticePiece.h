#pragma once
// A small piece in which every slot sounds a note of its own, so a test can tell from the
// messages alone which slot a key sounded: slot k of the right hand is note 60 + k in voice 1,
// slot k of the left hand note 36 + k in voice 2; each release silences its own press. Times
// run evenly: each bar lasts 1000 ms and its slots share it.
#include <array>
#include <string>
#include <vector>

#include "score/PitchCodes.h"
#include "score/SlotTimes.h"

namespace tap::test {

inline constexpr int kRightBase = 60;
inline constexpr int kLeftBase = 36;
inline constexpr double kBarMs = 1000;

inline int SlotNote(int hand, int slot) { return (hand == 0 ? kRightBase : kLeftBase) + slot; }

struct PracticePiece {
    // Per hand, the number of slots in bars 1, 2, ...
    std::array<std::vector<int>, 2> slotsPerBar;

    int Bars() const { return static_cast<int>(std::max(slotsPerBar[0].size(), slotsPerBar[1].size())); }

    std::string Dump() const {
        std::string dump = "LastBar " + std::to_string(Bars()) + "\nVoiceCount 2\n";
        for (int hand = 0; hand < 2; ++hand) {
            const auto& bars = slotsPerBar[static_cast<std::size_t>(hand)];
            int slot = 0;
            for (int bar = 1; bar <= Bars(); ++bar) {
                for (int kind = 0; kind < 2; ++kind)
                    dump += "Bar " + std::to_string(hand) + " " + std::to_string(kind) + " " + std::to_string(bar) +
                            " " + std::to_string(slot + 1) + "\n";
                const int count = bar <= static_cast<int>(bars.size()) ? bars[static_cast<std::size_t>(bar - 1)] : 0;
                for (int k = 0; k < count; ++k) {
                    ++slot;
                    const std::string code = NoteToPitchCode(SlotNote(hand, slot));
                    dump += "On " + std::to_string(hand) + " " + std::to_string(slot) + " [" + code +
                            (hand == 0 ? "-11" : "-12") + "]\n";
                    dump += "Off " + std::to_string(hand) + " " + std::to_string(slot) + " [" + code + "]\n";
                }
            }
            dump += "SlotCount " + std::to_string(hand) + " " + std::to_string(slot) + "\n";
        }
        return dump;
    }

    // Presses at even steps through each bar; each release just before the next press of the
    // hand (at the bar's end for its last slot).
    SlotTimes Times() const {
        SlotTimes times;
        for (int hand = 0; hand < 2; ++hand) {
            auto& on = times.on[static_cast<std::size_t>(hand)];
            auto& off = times.off[static_cast<std::size_t>(hand)];
            on.push_back(0);
            off.push_back(0);
            const auto& bars = slotsPerBar[static_cast<std::size_t>(hand)];
            for (std::size_t bar = 0; bar < bars.size(); ++bar)
                for (int k = 0; k < bars[bar]; ++k) {
                    const double step = kBarMs / bars[bar];
                    on.push_back(static_cast<double>(bar) * kBarMs + k * step);
                    off.push_back(static_cast<double>(bar) * kBarMs + (k + 1) * step);
                }
        }
        return times;
    }
};

}  // namespace tap::test
