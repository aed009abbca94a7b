#pragma once
// A test program that has "opened" a small piece, so the hand and import commands can read the
// open piece again.
#include <filesystem>
#include <string>

#include "SmallPieces.h"
#include "TempFolder.h"
#include "TestProgram.h"

namespace tap::test {

// Sets the file names and the kind of a MidiXML piece as the open command leaves them, then
// reads it in All voices mode.
void OpenMidiXmlPiece(TestProgram& t, const std::string& path);

// The same for a MusicXML piece; the hand mode selected stays as it is.
void OpenMusicXmlPiece(TestProgram& t, const std::string& path);

}  // namespace tap::test
