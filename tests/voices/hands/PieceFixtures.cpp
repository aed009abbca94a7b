#include "PieceFixtures.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "app/Commands.h"
#include "voices/HandAssignment.h"

namespace tap::test {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tapaccordo-hands-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& text) const {
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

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

void OpenMidiXmlPiece(TestProgram& t, const std::string& path) {
    FileNames& f = t.p.files;
    f.Fitxer = path;
    f.FitxerMidxml = path;
    f.FitxerMidi = std::filesystem::path(path).filename().string();
    t.p.settings.PieceIsMidi = true;
    t.p.settings.PieceIsMusicXml = false;
    Option1_Click(t.p);
}

}  // namespace tap::test
