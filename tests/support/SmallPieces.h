#pragma once
// Small pieces as text, for the tests of the hand and import commands and of the command-line tool.

namespace tap::test {

// Two voices in 4/4 at 480 ticks per crotchet, after a conductor track:
//   voice 1: C5 D5 | E5 F5 (minims)    voice 2: C3 | G3 (semibreves)
// so bar 1 begins with the chord C5+C3 and bar 2 with E5+G3.
extern const char* const kTwoVoicesMidiXml;

// One voice, no time signature: C4 at tick 0, E4 at 30, G4 at 31, all ending at 480.
extern const char* const kCloseStartsMidiXml;

// One voice, no time signature: seven crotchets C4 D4 E4 F4 G4 A4 B4 from tick 0.
extern const char* const kSevenCrotchetsMidiXml;

// A MusicXML bar of 4/4 in one part: voice 1 plays C5 D5 (minims), voice 2 C3 (a semibreve).
extern const char* const kTwoVoicesMusicXml;

}  // namespace tap::test
