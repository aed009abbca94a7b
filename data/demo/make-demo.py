#!/usr/bin/env python3
"""Writes the demo piece, "Morning Walk", as a Standard MIDI File and as a MusicXML file.

Both files come from the one table of notes below, so they hold the same piece: eight bars
in 4/4, a melody for the right hand and two-note chords for the left. Run it from this folder
after changing the table; the files it writes are kept in the repository.
"""
import struct

TITLE = "Morning Walk"
COMPOSER = "Tapaccordo"
DIVISIONS = 2          # per crotchet, in the MusicXML file
TICKS = 480            # per crotchet, in the MIDI file
TEMPO_BPM = 96

# Each bar is a list of (pitches, crotchets); pitches like "C5" or "F#4", several for a chord.
RIGHT = [
    [("C5", 1), ("G4", 1), ("A4", 1), ("E4", 1)],
    [("F4", 1), ("G4", 1), ("A4", 2)],
    [("B4", 1), ("G4", 1), ("C5", 1), ("D5", 1)],
    [("E5", 2), ("D5", 2)],
    [("C5", 1), ("A4", 1), ("F4", 1), ("A4", 0.5), ("B4", 0.5)],
    [("G4", 1), ("E4", 1), ("C4", 2)],
    [("D4", 1), ("F4", 1), ("E4", 1), ("D4", 1)],
    [("C4", 4)],
]
LEFT = [
    [("C3 G3", 2), ("A2 E3", 2)],
    [("F2 C3", 2), ("C3 E3", 2)],
    [("G2 D3", 2), ("C3 G3", 2)],
    [("C3 G3", 2), ("G2 D3", 2)],
    [("F2 C3", 2), ("F2 A2", 2)],
    [("C3 G3", 2), ("A2 E3", 2)],
    [("G2 D3", 2), ("G2 F3", 2)],
    [("C2 C3", 4)],
]
HANDS = [("Right hand", RIGHT, "G", 2), ("Left hand", LEFT, "F", 4)]

STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TYPES = {0.5: "eighth", 1: "quarter", 2: "half", 4: "whole"}


def split(pitch):
    alter = {"#": 1, "b": -1}.get(pitch[1], 0)
    return pitch[0], alter, int(pitch[-1])


def midi_key(pitch):
    step, alter, octave = split(pitch)
    return 12 * (octave + 1) + STEPS[step] + alter


# --- MIDI ---------------------------------------------------------------------------------

def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def track(events):
    """events: (tick, order, bytes); written in time order, note-offs before note-ons."""
    data = b""
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += varlen(tick - now) + message
        now = tick
    data += varlen(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def meta(kind, payload):
    return b"\xff" + bytes([kind]) + varlen(len(payload)) + payload


def write_midi(path):
    conductor = [
        (0, 0, meta(0x03, TITLE.encode())),
        (0, 0, meta(0x58, bytes([4, 2, 24, 8]))),
        (0, 0, meta(0x51, struct.pack(">I", 60_000_000 // TEMPO_BPM)[1:])),
    ]
    tracks = [track(conductor)]
    for channel, (name, bars, _, _) in enumerate(HANDS):
        events = [(0, 0, meta(0x03, name.encode())), (0, 0, bytes([0xC0 | channel, 0]))]
        tick = 0
        for bar in bars:
            for pitches, crotchets in bar:
                length = int(crotchets * TICKS)
                for pitch in pitches.split():
                    key = midi_key(pitch)
                    events.append((tick, 2, bytes([0x90 | channel, key, 80 if channel == 0 else 64])))
                    events.append((tick + length, 1, bytes([0x80 | channel, key, 0])))
                tick += length
        tracks.append(track(events))
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS) + b"".join(tracks))


# --- MusicXML, one element per line ----------------------------------------------------------

def write_musicxml(path):
    lines = [
        '<?xml version="1.0" encoding="UTF-8" standalone="no"?>',
        '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
        '"http://www.musicxml.org/dtds/partwise.dtd">',
        '<score-partwise version="3.1">',
        "  <movement-title>%s</movement-title>" % TITLE,
        "  <identification>",
        '    <creator type="composer">%s</creator>' % COMPOSER,
        "    </identification>",
        '  <credit page="1">',
        '    <credit-words justify="center" valign="top" font-size="22">%s</credit-words>' % TITLE,
        "    </credit>",
        "  <part-list>",
    ]
    for number, (name, _, _, _) in enumerate(HANDS, 1):
        lines += [
            '    <score-part id="P%d">' % number,
            "      <part-name>%s</part-name>" % name,
            "      </score-part>",
        ]
    lines.append("    </part-list>")
    for number, (name, bars, sign, line) in enumerate(HANDS, 1):
        lines.append('  <part id="P%d">' % number)
        for bar_number, bar in enumerate(bars, 1):
            lines.append('    <measure number="%d">' % bar_number)
            if bar_number == 1:
                lines += [
                    "      <attributes>",
                    "        <divisions>%d</divisions>" % DIVISIONS,
                    "        <key>",
                    "          <fifths>0</fifths>",
                    "          </key>",
                    "        <time>",
                    "          <beats>4</beats>",
                    "          <beat-type>4</beat-type>",
                    "          </time>",
                    "        <clef>",
                    "          <sign>%s</sign>" % sign,
                    "          <line>%d</line>" % line,
                    "          </clef>",
                    "        </attributes>",
                ]
            x = 20
            for pitches, crotchets in bar:
                for index, pitch in enumerate(pitches.split()):
                    step, alter, octave = split(pitch)
                    lines.append('      <note default-x="%d">' % x)
                    if index > 0:
                        lines.append("        <chord/>")
                    lines.append("        <pitch>")
                    lines.append("          <step>%s</step>" % step)
                    if alter:
                        lines.append("          <alter>%d</alter>" % alter)
                    lines.append("          <octave>%d</octave>" % octave)
                    lines.append("          </pitch>")
                    lines.append("        <duration>%d</duration>" % int(crotchets * DIVISIONS))
                    lines.append("        <voice>1</voice>")
                    lines.append("        <type>%s</type>" % TYPES[crotchets])
                    lines.append("        </note>")
                x += int(40 * crotchets)
            lines.append("      </measure>")
        lines.append("    </part>")
    lines.append("  </score-partwise>")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    for hand in HANDS:
        for bar in hand[1]:
            assert sum(c for _, c in bar) == 4, (hand[0], bar)
    write_midi("morning-walk.mid")
    write_musicxml("morning-walk.xml")
