#include "import/midixml/MidiXmlReader.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include "files/FileLines.h"
#include "import/midixml/MidiSlotBuilder.h"
#include "import/midixml/MidiXmlText.h"
#include "score/NumberText.h"

namespace tap {
namespace {

bool Has(std::string_view line, std::string_view marker) { return line.find(marker) != std::string_view::npos; }

// Whether line holds "NoteOn" and "NoteOff" anywhere, in one walk over its "Note"s.
void NoteMarkers(std::string_view line, bool& on, bool& off) {
    for (auto at = line.find("Note"); at != std::string_view::npos && !(on && off); at = line.find("Note", at + 1)) {
        const std::string_view rest = line.substr(at + 4);
        if (rest.starts_with("On")) on = true;
        else if (rest.starts_with("Off")) off = true;
    }
}

// Appends entry at tick. Within a track ticks only grow, so the place after the last one used
// is almost always where the next tick belongs: the table is not searched from its root.
void AddEntry(TickTable& table, TickTable::iterator& next, std::int64_t tick, NoteEntry entry) {
    const auto at = table.try_emplace(next, tick);
    if (at->second.empty()) at->second.reserve(4);
    at->second.push_back(entry);
    next = std::next(at);
}

// Pitch codes are three characters: notes outside 12..127 cannot be stored or played.
bool StorableNote(int note) { return note >= 12 && note <= 127; }

}  // namespace

bool CollectMidiEvents(Program& p, std::istream& text, MidiEvents& events, int& voiceCount) {
    events = MidiEvents{};
    LineReader reader(text);
    std::string_view line;
    bool found = false;
    while (!found && reader.Next(line)) found = Has(line, "<MidiFile");
    if (!found) {
        p.ui.MsgBox(kNotMidiMessage);
        return false;
    }
    events.TicksPerCrotchet = TicksField(line);
    if (!(events.TicksPerCrotchet > 0) || !std::isfinite(events.TicksPerCrotchet)) {
        // Every length of the piece is measured in crotchets: without them nothing can be cut.
        p.ui.MsgBox("The header of this file gives no ticks per crotchet (Ticks=" +
                    ShortestDecimal(events.TicksPerCrotchet) + "): the piece cannot be read");
        return false;
    }

    int voice = 1;
    int numerator = 0;
    int power = 0;
    int droppedNotes = 0;
    bool rowsRefused = false;
    auto addRow = [&](std::int64_t tick, double length) {
        if (events.BarLengthTable.size() < static_cast<std::size_t>(kBarLengthRows)) {
            events.BarLengthTable.push_back({tick, length});
        } else if (!rowsRefused) {
            rowsRefused = true;
            p.ui.MsgBox("More than 100 bar lengths in this file: the later ones are left out");
        }
    };

    // One pass from the header line on: a track runs from the line after its "<TrackChunk" to
    // the line before its "</TrackChunk>" (or the end of the file); lines between tracks are
    // ignored, and the header line itself may open a track.
    bool inTrack = false;
    bool trackHasNotes = false;
    std::int64_t tick = 0;
    auto nextOn = events.TickNotesOn.begin();
    auto nextOff = events.TickNotesOff.begin();
    bool more = true;
    for (; more; more = reader.Next(line)) {
        if (!inTrack) {
            if (Has(line, "<TrackChunk")) {
                inTrack = true;
                trackHasNotes = false;
                tick = 0;
                nextOn = events.TickNotesOn.begin();
                nextOff = events.TickNotesOff.begin();
            }
            continue;
        }
        if (Has(line, "</TrackChunk>")) {
            inTrack = false;
            if (trackHasNotes) ++voice;
            continue;
        }
        if (!Has(line, "<Event DeltaTimeTicks")) continue;
        // A delta can only move forward; a number too large for a tick is past the limit.
        tick += ClampToRange(TicksField(line), 0, kMaxTick + 1);
        if (tick > events.HighestTick) events.HighestTick = tick;
        if (events.HighestTick > kMaxTick) {
            p.ui.MsgBox(kTooLongMessage);
            return false;
        }
        if (Has(line, "TrackName")) {
            p.settings.Title = EventText(line);
            p.form.Text2.AppendText(p.settings.Title + "\r\n");
        }
        if (Has(line, "TimeSignature")) {
            const auto data = line.find("Data");
            numerator = DataByteAt(line, data, 3);
            power = DataByteAt(line, data, 4);
            const double denominator = std::pow(2.0, power);
            const double length = events.TicksPerCrotchet * 4 * numerator / denominator;
            events.LastBarLength = length;
            p.form.Text2.AppendText(" Time signature: " + SignedNumberText(numerator) + " /" +
                                    SignedNumberText(denominator) + "\r\n");
            addRow(tick, length);
        }
        bool noteOn = false, noteEnd = false;
        NoteMarkers(line, noteOn, noteEnd);
        const auto data = noteOn || noteEnd ? line.find("Data") : std::string_view::npos;
        if (noteOn) {
            if (numerator == 0 || power == 0) {
                numerator = 1;
                power = 2;
                const double length = LeadingNumber(p.settings.TimeUnitsPerBar) * events.TicksPerCrotchet;
                events.LastBarLength = length;
                if (tick > 0 && events.BarLengthTable.empty()) addRow(0, length);
                addRow(tick, length);
            }
            trackHasNotes = true;
            if (DataByteAt(line, data, 2) != 0) {
                const int note = DataByteAt(line, data, 1);
                if (StorableNote(note))
                    AddEntry(events.TickNotesOn, nextOn, tick, {note, voice});
                else
                    ++droppedNotes;
            } else {
                noteEnd = true;
            }
        }
        if (noteEnd) {
            const int note = DataByteAt(line, data, 1);
            if (StorableNote(note)) AddEntry(events.TickNotesOff, nextOff, tick, {note, voice});
        }
    }
    if (inTrack && trackHasNotes) ++voice;  // a track the file never closed
    if (droppedNotes > 0)
        p.ui.MsgBox("Notes below C0 (12) or above G9 (127) cannot be played; left out:" +
                    SignedNumberText(droppedNotes));
    voiceCount = voice - 1;
    return true;
}

void ReadMidiXml(Program& p) {
    // The lines are walked once, in order, straight from the file: holding them all, as the
    // shared line list would, is most of a long piece's import time and memory.
    p.FileLines.clear();
    std::ifstream file;
    OpenFileWaiting(p.files.FitxerMidxml, *p.waitClock, [&p](std::string_view text) { p.ui.MsgBox(text); }, file);  // a file given up on reads as no lines
    MidiEvents events;
    int voiceCount = 0;
    const bool read = CollectMidiEvents(p, file, events, voiceCount);
    file.close();
    if (!read) {
        // The caller emptied the tables: the counts must not go on describing the piece before.
        p.score.SlotCount = {0, 0};
        p.score.LastBar = 0;
        p.score.VoiceCount = 0;
        return;
    }
    BuildMidiSlots(p, events);
    p.form.Label4.SetText("Midi File: " + p.files.FitxerMidi);
    p.score.VoiceCount = voiceCount;
    p.form.Text2.AppendText("Number of tracks/voices:" + SignedNumberText(voiceCount) + "\r\nMeasures:" +
                            SignedNumberText(p.score.LastBar) + "\r\n");
}

}  // namespace tap
