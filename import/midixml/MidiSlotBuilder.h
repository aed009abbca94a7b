#pragma once
// Turns the note starts and ends of a MIDI piece into the two hands' slots and bars: note starts
// close together form one chord, each hand keeps the voices given to it, note ends go to the
// slot whose release must silence them, and bars are cut from the bar lengths.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/midixml/MidiEvents.h"
#include "import/midixml/MidiXmlImport.h"

namespace tap {

struct VoiceRange {
    double from = 0;
    double to = 0;
};
using HandRanges = std::array<VoiceRange, 2>;  // right hand, left hand

// Reads a voice range text: from = its leading number, to = the number after its first "-",
// or from again when there is none.
VoiceRange ReadVoiceRange(std::string_view text);

// The slot text of hand importHand for the entries of one tick. kind 1 = note starts (pitch
// codes, then voice codes), kind 2 = note ends (pitch codes only). Every voice above 89 met in a
// note-start group that gives the hand a note adds one "Més de 89 veus" diagnostic; such
// a voice is written with the code of voice 89, the highest a code can hold.
std::string FilterHandNotes(const TickEntries& entries, int kind, const HandRanges& ranges, int importHand,
                            std::vector<Diagnostic>& messages);

// The notes of one chord by note number, each with its voice (the later entry of a repeated
// note wins); entry 0 unused. Notes above 127 never reach here.
using ChordNotes = std::array<const NoteEntry*, 128>;
void SplitChord(const TickEntries& entries, ChordNotes& chordNotes);

// Builds the slots and bars into result.score (SlotNotesOn/Off, BarFirstSlot, SlotCount,
// LastBar), appends the bar lines to result.report and its diagnostics to result's, and
// gives the hand ranges it used. events is worked on: its note starts are gathered into chords.
void BuildMidiSlots(MidiEvents& events, const MidiXmlOptions& options, MidiXmlResult& result);

inline constexpr const char* kNoRoomMessage = "No hi ha espai per aquesta nota. Fer servir un Tempsminim inferior";
inline constexpr const char* kTooManyVoicesMessage = "Més de 89 veus pot portar problemes";

}  // namespace tap
