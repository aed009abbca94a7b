// Any text, as the lines of a MidiXML file, through the reader and the slot building of both
// hands, under settings the input may choose. The import must end with a score that keeps every
// rule the play engine relies on, whatever it refused on the way.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "import/midixml/MidiSlotBuilder.h"
#include "import/midixml/MidiXmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tap::fuzz::ImportChoices choices;
    text = tap::fuzz::TakeImportChoices(text, choices);
    tap::MidiXmlOptions options;
    options.AllVoices = choices.hands == 0;
    options.RightHandVoices = choices.rightHandVoices;
    options.LeftHandVoices = choices.leftHandVoices;
    options.NoteDivisor = choices.noteDivisor;
    options.TimeUnitsPerBar = choices.timeUnitsPerBar;
    options.PlayAllNotes = choices.playAllNotes;
    if (choices.joinEveryOtherBar)
        for (std::size_t bar = 1; bar < options.JoinedBars.size(); bar += 2) options.JoinedBars[bar] = true;

    // ReadMidiXml phase by phase, so that what the first phase collected is checked on its own.
    tap::MidiEvents events;
    tap::MidiXmlResult result;
    std::istringstream file{std::string(text)};
    if (tap::CollectMidiEvents(file, options, events, result)) {
        const int voiceCount = events.VoiceCount;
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
        tap::BuildMidiSlots(events, options, result);
        result.score.VoiceCount = voiceCount;
    }
    tap::fuzz::RequireScoreInvariants(result.score);
    return 0;
}
