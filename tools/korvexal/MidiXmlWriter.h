#pragma once
// Writes a parsed MIDI file as MidiXML text: one header line, one block per track, one line per
// event, each line carrying the markers and fixed-width fields the MidiXML reader finds in it
// (see docs/midixml.md).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tools/korvexal/SmfParser.h"

namespace tap {

// Microseconds per crotchet assumed when a file says nothing else: 120 crotchets a minute.
inline constexpr std::uint32_t DefaultMicrosecondsPerCrotchet = 500000;

// The ticks per crotchet written in the header. A metrical file gives them itself. An SMPTE
// file counts ticks per second instead; a crotchet then lasts as long as the tempo in force at
// its start says (the first tempo event at tick 0 of any track, else 120 crotchets a minute),
// so ticks per crotchet = frames per second x ticks per frame x seconds per crotchet, with
// 29.97 frames per second for drop-frame, rounded half to even and at least 1.
int MidiXmlTicksPerCrotchet(const SmfFile& file);

// The type name written for an event (NoteOn, TimeSignature, TrackName, Meta, ...).
std::string_view MidiXmlTypeName(const SmfEvent& event);

// Receives the text in pieces of about MidiXmlPieceBytes, in order; returns false to stop.
using MidiXmlSink = std::function<bool(std::string_view piece)>;
inline constexpr std::size_t MidiXmlPieceBytes = std::size_t{64} << 10;

// Writes the whole MidiXML text of the file through sink, without holding all of it in
// memory; false when the sink stopped it.
bool WriteMidiXml(const SmfFile& file, const MidiXmlSink& sink);
std::string ToMidiXml(const SmfFile& file);

}  // namespace tap
