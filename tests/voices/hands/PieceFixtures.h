#pragma once
// Small pieces written to a folder of their own, and a test program that has "opened" one, so
// the hand and import commands can read the open piece again.
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "TestProgram.h"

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

// Sets the file names and the kind of a MidiXML piece as the open command leaves them, then
// reads it in All voices mode.
void OpenMidiXmlPiece(TestProgram& t, const std::string& path);

// The same for a MusicXML piece; the hand mode selected stays as it is.
void OpenMusicXmlPiece(TestProgram& t, const std::string& path);

}  // namespace tap::test
