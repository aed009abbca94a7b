#pragma once
// What one walk over a passage (see TimedNotes) has sounded and where it stands, in fixed-size
// storage, so a timer thread can keep it without allocating: a note-off is sent only for a note
// the walk started, and whatever is still on can be silenced at the end.
#include <array>
#include <cstdint>

#include "play/PositionSnapshot.h"
#include "play/TimedNotes.h"

namespace tap {

class PassageWalk {
public:
    template <typename Send>
    void Play(const TimedNote& note, Send&& send) noexcept {
        if (IsClick(note.message)) {  // the metronome: no slot, no note of the piece
            send(note.message);
            return;
        }
        const auto h = static_cast<std::size_t>(note.hand & 1);
        if (note.press) {
            positions_.on[h] = note.slot;
            if (note.bar >= 0) positions_.playingBar = note.bar;
        } else {
            positions_.off[h] = note.slot;
        }
        if (note.message == 0) return;
        const int pitch = static_cast<int>((note.message >> 8) & 0x7F);
        auto& count = sounding_[static_cast<std::size_t>(pitch)];
        const bool on = (note.message & 0xF0) == 0x90 && ((note.message >> 16) & 0x7F) != 0;
        if (on) {
            ++count;
        } else {
            if (count == 0) return;  // never started here: nothing to end
            --count;
        }
        Mark(pitch, count != 0);
        send(note.message);
    }

    template <typename Send>
    void SilenceAll(Send&& send) noexcept {
        for (int pitch = 0; pitch < 128; ++pitch) {
            auto& count = sounding_[static_cast<std::size_t>(pitch)];
            for (; count > 0; --count) send(0x80u | static_cast<std::uint32_t>(pitch) << 8);
        }
        positions_.held = {};
    }

    const Positions& Shown() const { return positions_; }

private:
    void Mark(int pitch, bool held) noexcept {
        const std::uint64_t bit = std::uint64_t{1} << (pitch % 64);
        auto& word = positions_.held[static_cast<std::size_t>(pitch / 64)];
        word = held ? word | bit : word & ~bit;
    }

    std::array<std::uint16_t, 128> sounding_{};
    Positions positions_;
};

}  // namespace tap
