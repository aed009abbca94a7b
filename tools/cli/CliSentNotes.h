#pragma once
// Messages the program plays by itself (listening, accompaniment), as the command-line tool
// prints, renders and saves them: "MS SS D1 D2" lines, a WAV file through the built-in
// synthesizer, a MIDI file as File, "Save performance as MIDI..." writes one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "play/TimedNotes.h"

namespace tap::cli {

void PrintSentNotes(const std::vector<SentNote>& sent);
// False, with the reason on stderr after "tapaccordo-cli COMMAND: ", when the file could not be
// written.
bool WriteSentNotesWav(const std::vector<SentNote>& sent, const std::string& path, std::string_view command);
bool WriteSentNotesMidi(const std::vector<SentNote>& sent, const std::string& path, std::string_view command);

}  // namespace tap::cli
