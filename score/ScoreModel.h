#pragma once
// The piece in its playing shape: per hand, the slots (what each key press sounds and what its
// release silences) and the first slot of every bar. Storage follows the piece; the capacities
// below are limits of the formats, enforced where data enters.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "score/VoiceFacts.h"

namespace tap {

inline constexpr int kRightHand = 0;
inline constexpr int kLeftHand = 1;
inline constexpr int kMaxSlot = 100000;        // slots 0..100000 per hand
inline constexpr int kMaxBar = 2000;           // bars 0..2000
inline constexpr int kMaxVoice = 100;          // voice tables 0..100
inline constexpr int kMaxCodedVoice = 89;      // a 3-character voice code holds 0..89
inline constexpr int kMaxBarFirstSlot = 32767; // BarFirstSlot is 16-bit signed
inline constexpr int kKindOn = 0;
inline constexpr int kKindOff = 1;

class ScoreModel {
public:
    int LastBar = 0;
    int VoiceCount = 0;
    std::array<int, 2> SlotCount{};
    // Voices 1..: what the reader learnt of each, in every hand mode alike (not in a score dump).
    std::vector<VoiceFacts> Voices;

    // Reads: outside what is stored they give what an empty table holds (empty text, 0).
    const std::string& SlotNotesOn(int hand, int slot) const;
    const std::string& SlotNotesOff(int hand, int slot) const;
    std::int16_t BarFirstSlot(int hand, int kind, int bar) const;

    // Writes: false, and nothing written, when the index is outside the capacity
    // (slot 0..kMaxSlot, bar 0..kMaxBar, value up to kMaxBarFirstSlot).
    bool SetSlotNotesOn(int hand, int slot, std::string text);
    bool SetSlotNotesOff(int hand, int slot, std::string text);
    bool AppendSlotNotesOff(int hand, int slot, std::string_view text);
    bool SetBarFirstSlot(int hand, int kind, int bar, int value);

    // Empties the slot and bar tables (the counts are left to the import that follows).
    void ClearTables();

    // Highest slot / bar index that holds something, for dumps and checks.
    int StoredSlots(int hand) const { return static_cast<int>(notesOff_[Index(hand)].size()) - 1; }
    int StoredBars(int hand, int kind) const {
        return static_cast<int>(barFirstSlot_[Index(hand)][Index(kind)].size()) - 1;
    }

private:
    static std::size_t Index(int handOrKind) { return static_cast<std::size_t>(handOrKind & 1); }

    std::array<std::vector<std::string>, 2> notesOn_;
    std::array<std::vector<std::string>, 2> notesOff_;
    std::array<std::array<std::vector<std::int16_t>, 2>, 2> barFirstSlot_;
};

// The rules every import must keep; one line per broken rule, empty when all hold.
std::vector<std::string> CheckScoreInvariants(const ScoreModel& score);

}  // namespace tap
