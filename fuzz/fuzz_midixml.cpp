// Any text, as the lines of a MidiXML file, through the reader and the slot building of both
// hands, under settings the input may choose. The import must end with a score that keeps every
// rule the play engine relies on, whatever it refused on the way.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "import/midixml/MidiSlotBuilder.h"
#include "import/midixml/MidiXmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tap::fuzz::ReusedProgram program;
    tap::Program& p = program.Fresh();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = tap::fuzz::TakeSettings(p, text);

    // ReadMidiXml after its file reader, which is the only part of it that needs a disk.
    tap::MidiEvents events;
    int voiceCount = 0;
    std::istringstream file{std::string(text)};
    if (tap::CollectMidiEvents(p, file, events, voiceCount)) {
        if (voiceCount < 0) tap::fuzz::Broken("negative voice count");
        for (const auto* table : {&events.TickNotesOn, &events.TickNotesOff}) {
            // A note end may sit in a track without note starts, which has no voice of its own:
            // it carries the number the next track with notes would get.
            const int highestVoice = table == &events.TickNotesOn ? voiceCount : voiceCount + 1;
            for (const auto& [tick, entries] : *table) {
                if (tick < 0 || tick > tap::kMaxTick) tap::fuzz::Broken("tick outside 0..3000000 kept");
                for (const auto& entry : entries) {
                    if (entry.note < 12 || entry.note > 127) tap::fuzz::Broken("unstorable note kept");
                    if (entry.voice < 1 || entry.voice > highestVoice) tap::fuzz::Broken("voice outside the tracks");
                }
            }
        }
        if (events.BarLengthTable.size() > static_cast<std::size_t>(tap::kBarLengthRows))
            tap::fuzz::Broken("more than 100 bar-length rows kept");
        tap::BuildMidiSlots(p, events);
        p.score.VoiceCount = voiceCount;
    }
    tap::fuzz::RequireScoreInvariants(p.score);
    return 0;
}
