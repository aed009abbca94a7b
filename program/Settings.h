#pragma once
// The player's settings for the whole run, with their start values. Those the play engine
// reads while playing (split note, hands, joined bars, balance switches) live in LiveState.
#include <array>
#include <cstdint>
#include <string>

#include "score/ScoreModel.h"

namespace tap {

struct Settings {
    std::string RightHandVoices = "1-100";
    std::string LeftHandVoices = "0";
    std::string TimeUnitsPerBar = "4";
    std::int64_t NoteDivisor = 64;
    std::string SplitNoteText = "64";
    std::array<std::string, kMaxBar + 1> BalanceMap{};                 // window thread only; see BalanceLevels
    bool PlayAllNotes = false;
    bool PieceIsMidi = false;
    bool PieceIsMusicXml = false;
    std::string Title;
    std::string Composer;
    std::string Pag1;
};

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

}  // namespace tap
