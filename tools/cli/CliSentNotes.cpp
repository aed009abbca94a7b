/*
 * Turns the notes the program sends into three outputs for the command-line tool: printed lines, a
 * WAV rendered offline, and a MIDI file. Printing and rendering round the nanosecond times to
 * milliseconds, while the MIDI file keeps the nanoseconds. Both writers print a failure on stderr
 * after the subcommand's name and return false.
 */
#include "CliSentNotes.h"

#include <cstdio>
#include <iostream>

#include "play/record/StandardMidiFile.h"
#include "play/synth/OfflineRender.h"

namespace tap::cli {
namespace {

// Any passage, heard to its end, can be rendered with the sound's tail.
static_assert(kMaxPassageMs + RenderOptions{}.tailMs <= kMaxRenderMs);

// Rounds to the nearest millisecond, halves up: 1,499,999 ns gives (1,499,999 + 500,000) /
// 1,000,000 = 1 ms, and 1,500,000 ns gives 2 ms.
std::int64_t Ms(std::int64_t ns) { return (ns + 500000) / 1000000; }

}  // namespace

void PrintSentNotes(const std::vector<SentNote>& sent) {
    // The message is packed low byte first, so the status comes out of bits 0-7 and the two data
    // bytes from bits 8-15 and 16-23, each as two hex digits after the rounded time.
    for (const SentNote& s : sent)
        std::printf("%lld %02X %02X %02X\n", static_cast<long long>(Ms(s.ns)), s.message & 0xFF,
                    (s.message >> 8) & 0xFF, (s.message >> 16) & 0xFF);
}

bool WriteSentNotesWav(const std::vector<SentNote>& sent, const std::string& path, std::string_view command) {
    std::vector<TimedMessage> sound;
    for (const SentNote& s : sent) sound.push_back({Ms(s.ns), s.message});
    const Rendering rendering = RenderOffline(sound);
    std::string problem = rendering.problem;
    // A rendering problem skips the write; WriteWav can set problem itself, so it is tested again
    // after the write.
    if (problem.empty()) WriteWav(path, rendering, &problem);
    if (problem.empty()) return true;
    std::cerr << "tapaccordo-cli " << command << ": " << problem << '\n';
    return false;
}

bool WriteSentNotesMidi(const std::vector<SentNote>& sent, const std::string& path, std::string_view command) {
    std::vector<RecordedMessage> messages;
    for (const SentNote& s : sent) messages.push_back({s.ns, s.message});
    std::string error;
    if (SavePerformanceMidi(path, messages, error)) return true;
    std::cerr << "tapaccordo-cli " << command << ": " << error << '\n';
    return false;
}

}  // namespace tap::cli
