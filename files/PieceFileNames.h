#pragma once
// The file name variables of an opened piece, derived from the chosen path. Both "/" and "\"
// end a folder, so names typed or stored in either form come apart the same way.
#include <string>


namespace tap {

// The file names of the open piece and of its voice map.
struct FileNames {
    std::string Fitxer;        // chosen path
    std::string Ruta;          // its folder, separator included
    std::string RutaFitxer;
    std::string FitxerMidi;    // file name of a MIDI / MidiXML piece
    std::string FitxerNoExt;   // path without extension: base of the voice map's name
    std::string Extensio;      // extension with its "."
    std::string FitxerMidxml;  // the MidiXML file read
    std::string FitxerXML;     // file name of a MusicXML piece
    std::string FitxerMap;     // map file of the VoiceMap menu
};

// Sets Fitxer, Ruta (folder, separator included), FitxerMidi (file name), FitxerNoExt (path
// before its last ".") and Extensio (from the last "." on; empty without one).
void DeriveFileNames(FileNames& files, const std::string& path);

// Where the converter writes the MidiXML of the MIDI piece named by files: beside it, with the
// extension ".midxml" in place of its own ("song.midi" and "SONG.MID" give "song.midxml" and
// "SONG.midxml"), which "Open MidiXML File" accepts.
std::string ConvertedMidiXmlPath(const FileNames& files);

}  // namespace tap
