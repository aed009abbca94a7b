/*
 * Defines the texts declared in SmallPieces.h: three MIDI files written as MidiFile XML and one
 * MusicXML bar. In the MIDI ones each DeltaTimeTicks counts from the event before it in the same
 * track.
 */
#include "SmallPieces.h"

namespace tap::test {

// Format 1, with the time signature alone in the first track. Each NoteOff comes 960 ticks after
// its NoteOn, two crotchets at Ticks 480, and the next note starts at delta 0. So the upper
// voice's starts fall at 0, 960, 1920 and 2880, and the lower voice's 1920-tick notes start at 0
// and 1920.
const char* const kTwoVoicesMidiXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<MidiFile Format="1" TrackCount="3" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="TimeSignature" Data="58 04 04 02 18 08"/>
    <Event DeltaTimeTicks="0" Type="EndOfTrack" Data="2F 00"/>
  </TrackChunk>
  <TrackChunk Number="2">
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="48 40"/>
    <Event DeltaTimeTicks="960" Type="NoteOff" Channel="1" Data="48 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="4A 40"/>
    <Event DeltaTimeTicks="960" Type="NoteOff" Channel="1" Data="4A 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="4C 40"/>
    <Event DeltaTimeTicks="960" Type="NoteOff" Channel="1" Data="4C 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="4D 40"/>
    <Event DeltaTimeTicks="960" Type="NoteOff" Channel="1" Data="4D 00"/>
  </TrackChunk>
  <TrackChunk Number="3">
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="2" Data="30 40"/>
    <Event DeltaTimeTicks="1920" Type="NoteOff" Channel="2" Data="30 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="2" Data="37 40"/>
    <Event DeltaTimeTicks="1920" Type="NoteOff" Channel="2" Data="37 00"/>
  </TrackChunk>
</MidiFile>
)";

// Starts accumulate as 0, 0+30 and 30+1, and the first NoteOff's delta of 449 brings all three
// ends to 31+449 = 480. Under ReadWrittenMidi's default window of 480/64 = 7 ticks, the start at
// 31 lies within reach of the one at 30, while 30 lies beyond reach of 0.
const char* const kCloseStartsMidiXml = R"(<MidiFile Format="0" TrackCount="1" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3C 40"/>
    <Event DeltaTimeTicks="30" Type="NoteOn" Channel="1" Data="40 40"/>
    <Event DeltaTimeTicks="1" Type="NoteOn" Channel="1" Data="43 40"/>
    <Event DeltaTimeTicks="449" Type="NoteOff" Channel="1" Data="3C 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOff" Channel="1" Data="40 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOff" Channel="1" Data="43 00"/>
  </TrackChunk>
</MidiFile>
)";

// Each note lasts 480 ticks and the next follows at delta 0, so the starts run 0, 480, ... 2880
// and the last note ends at 3360.
const char* const kSevenCrotchetsMidiXml = R"(<MidiFile Format="0" TrackCount="1" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3C 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOff" Channel="1" Data="3C 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3E 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOff" Channel="1" Data="3E 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="40 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOff" Channel="1" Data="40 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="41 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOff" Channel="1" Data="41 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="43 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOff" Channel="1" Data="43 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="45 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOff" Channel="1" Data="45 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="47 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOff" Channel="1" Data="47 00"/>
  </TrackChunk>
</MidiFile>
)";

// With divisions 2, a duration of 4 is two crotchets and 8 is four. The backup of 8 returns to the
// bar's start, so the voice 2 note begins at crotchet 0 beside the first voice 1 note, as their
// equal default-x shows.
const char* const kTwoVoicesMusicXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <part-list>
    <score-part id="P1">
      <part-name>Piano</part-name>
      </score-part>
    </part-list>
  <part id="P1">
    <measure number="1">
      <attributes>
        <divisions>2</divisions>
        <time>
          <beats>4</beats>
          <beat-type>4</beat-type>
          </time>
        </attributes>
      <note default-x="10">
        <pitch>
          <step>C</step>
          <octave>5</octave>
          </pitch>
        <duration>4</duration>
        <voice>1</voice>
        </note>
      <note default-x="40">
        <pitch>
          <step>D</step>
          <octave>5</octave>
          </pitch>
        <duration>4</duration>
        <voice>1</voice>
        </note>
      <backup>
        <duration>8</duration>
        </backup>
      <note default-x="10">
        <pitch>
          <step>C</step>
          <octave>3</octave>
          </pitch>
        <duration>8</duration>
        <voice>2</voice>
        </note>
      </measure>
    </part>
  </score-partwise>
)";

}  // namespace tap::test
