#include "import/midixml/MidiXmlReader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <map>
#include <string_view>

#include "files/FileLines.h"
#include "formats/MidiXmlFormat.h"
#include "import/midixml/MidiSlotBuilder.h"
#include "score/NumberText.h"
#include "score/StrictNumber.h"

namespace tap {
namespace {

// Appends entry at tick. Within a track ticks only grow, so the place after the last one used
// is almost always where the next tick belongs: the table is not searched from its root.
void AddEntry(TickTable& table, TickTable::iterator& next, std::int64_t tick, NoteEntry entry) {
    const auto at = table.try_emplace(next, tick);
    if (at->second.empty()) at->second.reserve(4);
    at->second.push_back(entry);
    next = std::next(at);
}

// The largest delta time a MIDI file can write (a four-byte variable-length quantity), and the
// ticks per crotchet the converter can write.
constexpr std::int64_t kLargestDelta = 0x0FFFFFFF;
constexpr std::int64_t kLargestTicksPerCrotchet = std::numeric_limits<int>::max();

// Whether a number field of an event line holds a whole number in range; when not, the piece is
// refused with a message naming the field, its value and the line.
bool ReadEventField(std::optional<std::string_view> text, std::int64_t low, std::int64_t high, std::string_view what,
                    std::int64_t lineNumber, std::int64_t& value, MidiXmlResult& result) {
    std::string error;
    if (ParseFieldInteger(text.value_or(""), low, high, what, value, error)) return true;
    result.Tell(DiagnosticKind::Refused, "Line " + std::to_string(lineNumber) + ": " + error + ": the piece cannot be read",
                lineNumber);
    return false;
}

// Pitch codes are three characters: notes outside 12..127 cannot be stored or played.
bool StorableNote(int note) { return note >= 12 && note <= 127; }

// What the pass over the tracks counts and gathers besides the note tables.
struct EventTally {
    int voice = 1;           // the voice the next track with notes gets
    int droppedNotes = 0;
    int noteOnLines = 0;     // "NoteOn" lines, silent ones included
    int silentNoteOns = 0;   // velocity 0: a note end written as a start
    int trackCount = 0;
    // Time signatures by tick, as the file gives them. The tracks of a file share one bar
    // grid, so a signature counts at its tick whichever track holds it; at a tick given twice
    // the first one read stays, as the conductor track comes first.
    std::map<std::int64_t, BarLengthRow> signatures;
};

// Where the pass is inside the track it reads.
struct TrackCursor {
    bool inTrack = false;
    bool hasNotes = false;
    std::int64_t tick = 0;
    TickTable::iterator nextOn;
    TickTable::iterator nextOff;
    VoiceFacts facts;  // the voice's, should the track hold notes
};

// A track's name and the instrument it names or sets, for the voice its notes will have.
void ReadVoiceNaming(std::string_view line, TrackCursor& track) {
    if (MidiXmlLineHas(line, kMidiXmlTrackName)) track.facts.name = MidiXmlEventText(line);
    if (MidiXmlLineHas(line, "Type=\"InstrumentName\"")) {
        track.facts.instrument = MidiXmlEventText(line);
    } else if (track.facts.instrument.empty() && MidiXmlLineHas(line, "Type=\"ProgramChange\"")) {
        // Programs are numbered from 1 where people read them.
        track.facts.instrument =
            "program" + SignedNumberText(MidiXmlDataByteAt(line, line.find(kMidiXmlData), 1) + 1);
    }
}

// The track ends: a track with notes was a voice.
void EndTrack(TrackCursor& track, MidiEvents& events, EventTally& tally) {
    track.inTrack = false;
    if (!track.hasNotes) return;
    FactsOfVoice(events.Voices, tally.voice) = std::move(track.facts);
    ++tally.voice;
}

// Finds the header line and reads its ticks per crotchet; false, with the message, when there
// is no header or it gives no usable ticks. line is left on the header, which may open a track.
// lineNumber counts the lines read.
bool ReadHeader(LineReader& reader, std::string_view& line, std::int64_t& lineNumber, MidiEvents& events,
                MidiXmlResult& result) {
    bool found = false;
    while (!found && reader.Next(line)) {
        ++lineNumber;
        found = MidiXmlLineHas(line, kMidiXmlHeader);
    }
    if (!found) {
        result.Tell(DiagnosticKind::Refused, kNotMidiMessage);
        return false;
    }
    // Every length of the piece is measured in crotchets: without them nothing can be cut.
    std::int64_t ticks = 0;
    std::string error;
    if (!ParseFieldInteger(MidiXmlTicksText(line).value_or(""), 1, kLargestTicksPerCrotchet, "Ticks", ticks, error)) {
        result.Tell(DiagnosticKind::Refused,
                    "The header of this file gives no ticks per crotchet (" + error + "): the piece cannot be read");
        return false;
    }
    events.TicksPerCrotchet = static_cast<double>(ticks);
    return true;
}

// The track name, time signature and tempo an event line may carry, at tick.
void ReadMetaEvent(std::string_view line, std::int64_t tick, bool framesTimed, MidiEvents& events, EventTally& tally,
                   MidiXmlResult& result) {
    if (MidiXmlLineHas(line, kMidiXmlTrackName)) {
        result.Title = MidiXmlEventText(line);
        result.report += *result.Title + "\r\n";
    }
    if (MidiXmlLineHas(line, kMidiXmlTimeSignature)) {
        const auto data = line.find(kMidiXmlData);
        const int numerator = MidiXmlDataByteAt(line, data, 3);
        const int power = MidiXmlDataByteAt(line, data, 4);
        const double denominator = std::pow(2.0, power);
        const double length = events.TicksPerCrotchet * 4 * numerator / denominator;
        events.LastBarLength = length;
        result.report += " Time signature: " + SignedNumberText(numerator) + " /" +
                         SignedNumberText(denominator) + "\r\n";
        // Six, nine or twelve quavers (or shorter notes) beat in dotted notes.
        const bool compound = numerator > 3 && numerator % 3 == 0 && denominator >= 8;
        tally.signatures.try_emplace(tick, BarLengthRow{tick, length, events.TicksPerCrotchet * 4 / denominator * (compound ? 3 : 1)});
        if (numerator > 0 && power <= 6) events.Meters.try_emplace(tick, MeterMark{0, numerator, 1 << power});
    }
    if (MidiXmlLineHas(line, kMidiXmlKeySignature)) {
        const auto data = line.find(kMidiXmlData);
        const int sharps = MidiXmlDataByteAt(line, data, 3);
        const int fifths = sharps < 128 ? sharps : sharps - 256;  // a signed byte
        if (fifths >= -7 && fifths <= 7) events.Keys.try_emplace(tick, KeyMark{0, fifths, MidiXmlDataByteAt(line, data, 4) == 1});
    }
    // A file timed in frames counts its ticks at the tempo of tick 0 (see its Ticks); later
    // tempo events do not change its timing.
    if ((!framesTimed || tick == 0) && MidiXmlLineHas(line, kMidiXmlTempo)) {
        const auto tempoData = line.find(kMidiXmlData);
        const double us = MidiXmlDataByteAt(line, tempoData, 3) * 65536.0 +
                          MidiXmlDataByteAt(line, tempoData, 4) * 256.0 + MidiXmlDataByteAt(line, tempoData, 5);
        events.TempoChanges.try_emplace(tick, us);
    }
}

// The note start or end an event line may carry, entered at the cursor's tick for the voice of
// the track; a start of velocity 0 ends the note.
void ReadNoteEvent(std::string_view line, TrackCursor& track, MidiEvents& events, EventTally& tally) {
    bool noteOn = false, noteEnd = false;
    MidiXmlNoteMarkers(line, noteOn, noteEnd);
    const auto data = noteOn || noteEnd ? line.find(kMidiXmlData) : std::string_view::npos;
    if (noteOn) {
        ++tally.noteOnLines;
        track.hasNotes = true;
        if (MidiXmlDataByteAt(line, data, 2) != 0) {
            const int note = MidiXmlDataByteAt(line, data, 1);
            if (StorableNote(note)) {
                AddEntry(events.TickNotesOn, track.nextOn, track.tick, {note, tally.voice});
                track.facts.CountNote(note);
            } else
                ++tally.droppedNotes;
        } else {
            ++tally.silentNoteOns;
            noteEnd = true;
        }
    }
    if (noteEnd) {
        const int note = MidiXmlDataByteAt(line, data, 1);
        if (StorableNote(note)) AddEntry(events.TickNotesOff, track.nextOff, track.tick, {note, tally.voice});
    }
}

// One pass from the header line on: a track runs from the line after its "<TrackChunk" to the
// line before its "</TrackChunk>" (or the end of the file); lines between tracks are ignored, and
// the header line itself may open a track. False, with the message, when the piece is too long.
bool ReadTracks(LineReader& reader, std::string_view line, std::int64_t lineNumber, bool framesTimed, MidiEvents& events,
                EventTally& tally, MidiXmlResult& result) {
    TrackCursor track;
    for (bool more = true; more; more = reader.Next(line), ++lineNumber) {
        if (!track.inTrack) {
            if (MidiXmlLineHas(line, kMidiXmlTrackStart)) {
                ++tally.trackCount;
                track = TrackCursor{true, false, 0, events.TickNotesOn.begin(), events.TickNotesOff.begin(), {}};
            }
            continue;
        }
        if (MidiXmlLineHas(line, kMidiXmlTrackEnd)) {
            EndTrack(track, events, tally);
            continue;
        }
        if (!MidiXmlLineHas(line, kMidiXmlEvent)) continue;
        std::int64_t delta = 0;
        if (!ReadEventField(MidiXmlTicksText(line), 0, kLargestDelta, "DeltaTimeTicks", lineNumber, delta, result))
            return false;
        if (const std::optional<std::string_view> bytes = MidiXmlDataText(line); bytes && !IsMidiXmlByteRow(*bytes)) {
            result.Tell(DiagnosticKind::Refused,
                        "Line " + std::to_string(lineNumber) + ": Data \"" + std::string(*bytes) +
                            "\" is not a row of two-digit hexadecimal bytes: the piece cannot be read",
                        lineNumber);
            return false;
        }
        if (const std::optional<std::string_view> channel = MidiXmlChannelText(line)) {
            std::int64_t number = 0;
            if (!ReadEventField(channel, 1, 16, "Channel", lineNumber, number, result)) return false;
        }
        track.tick += delta;
        if (track.tick > events.HighestTick) events.HighestTick = track.tick;
        if (events.HighestTick > kMaxTick) {
            result.Tell(DiagnosticKind::Refused, kTooLongMessage);
            return false;
        }
        ReadMetaEvent(line, track.tick, framesTimed, events, tally, result);
        ReadVoiceNaming(line, track);
        ReadNoteEvent(line, track, events, tally);
    }
    if (track.inTrack) EndTrack(track, events, tally);  // a track the file never closed
    return true;
}

// The bar lengths, by tick. Before the first time signature, and in a file without one, a bar
// holds the crotchets the player set (Options, "Time signature") or else four: a MIDI file
// without a time signature is in 4/4.
void SetBarLengths(const EventTally& tally, const MidiXmlOptions& options, MidiEvents& events, MidiXmlResult& result) {
    const double setUnits = LeadingNumber(options.TimeUnitsPerBar);
    const double defaultLength = (setUnits > 0 ? setUnits : 4) * events.TicksPerCrotchet;
    std::vector<BarLengthRow> rows;
    if (tally.signatures.empty() && setUnits > 0) {
        // The player's bar counts from tick 0, as the written signatures do: a piece that begins
        // with a rest keeps it in its first bar.
        rows.push_back({0, defaultLength});
        events.LastBarLength = defaultLength;
    } else {
        if (tally.signatures.empty()) {
            result.report += "No time signature in the file: 4/4 assumed\r\n";
            events.LastBarLength = defaultLength;
        }
        if (!tally.signatures.contains(0)) rows.push_back({0, defaultLength});
        for (const auto& [at, row] : tally.signatures) rows.push_back(row);
    }
    if (rows.size() > static_cast<std::size_t>(kBarLengthRows)) {
        rows.resize(static_cast<std::size_t>(kBarLengthRows));
        result.Tell(DiagnosticKind::LeftOut, "More than 100 bar lengths in this file: the later ones are left out");
    }
    events.BarLengthTable = std::move(rows);
}

// Says which notes were left out, and why a file without a playable note has none.
void TellWhatIsLeftOut(const EventTally& tally, MidiEvents& events, MidiXmlResult& result) {
    if (tally.droppedNotes > 0)
        result.Tell(DiagnosticKind::LeftOut,
                    "Notes below C0 (12) or above G9 (127) cannot be played; left out:" + SignedNumberText(tally.droppedNotes));
    if (!events.TickNotesOn.empty()) return;
    std::string held = "This file holds nothing to play:" + SignedNumberText(tally.trackCount) + " tracks,";
    if (tally.noteOnLines == 0)
        held += " no note start";
    else
        held += SignedNumberText(tally.noteOnLines) + " note starts, of which" + SignedNumberText(tally.silentNoteOns) +
                " have velocity 0 (a note end) and" + SignedNumberText(tally.droppedNotes) +
                " lie below C0 (12) or above G9 (127)";
    events.NothingToPlay = held;
}

}  // namespace

bool CollectMidiEvents(std::istream& text, const MidiXmlOptions& options, MidiEvents& events, MidiXmlResult& result) {
    events = MidiEvents{};
    LineReader reader(text);
    std::string_view line;
    std::int64_t lineNumber = 0;
    if (!ReadHeader(reader, line, lineNumber, events, result)) return false;
    const bool framesTimed = MidiXmlLineHas(line, kMidiXmlFrameRate);
    EventTally tally;
    if (!ReadTracks(reader, line, lineNumber, framesTimed, events, tally, result)) return false;
    SetBarLengths(tally, options, events, result);
    TellWhatIsLeftOut(tally, events, result);
    events.VoiceCount = tally.voice - 1;
    return true;
}

MidiXmlResult ReadMidiXml(std::istream& text, const MidiXmlOptions& options) {
    MidiXmlResult result;
    MidiEvents events;
    if (!CollectMidiEvents(text, options, events, result)) return result;
    BuildMidiSlots(events, options, result);
    result.read = true;
    if (!events.NothingToPlay.empty()) {
        result.playable = false;
        result.Tell(DiagnosticKind::Refused, events.NothingToPlay);
    }
    result.status = "Midi File: " + options.FitxerMidi;
    result.score.VoiceCount = events.VoiceCount;
    result.score.Voices = std::move(events.Voices);
    result.report += "Number of tracks/voices:" + SignedNumberText(events.VoiceCount) + "\r\nMeasures:" +
                     SignedNumberText(result.score.LastBar) + "\r\n";
    return result;
}

}  // namespace tap
