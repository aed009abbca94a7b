#include "CliHelp.h"

#include "files/PieceKinds.h"

namespace tap::cli {

namespace {

// Each option with what it stands for, as the window's command of the same meaning takes it.
constexpr const char* kOptionLines[] = {
    "  TAPS             one incoming MIDI message a line: TIME SS D1 D2 (milliseconds, then three",
    "                   hexadecimal bytes; '0 90 3C 40' presses a key, '250 80 3C 00' releases it)",
    "  --bar B          start at bar B, as \"Go to bar ..\" does; B beyond the last bar is an error",
    "  --two-hands SPLIT  split the keyboard at MIDI note SPLIT: keys above it play the right hand",
    "  --right V        voices V of the right hand, as the \"Left hand + Right hand\" question takes",
    "  --left V         them: one voice (2), a range (1-3) or none (0); either option chooses two hands",
    "  --hands-by-pitch NOTE  \"Split by pitch\": each chord's notes below NOTE (a number or a name such",
    "                   as E4) go to the left hand, the rest to the right; the keyboard is split there too",
    "  --note-divisor N the minimum note value: notes starting within 1/N of a crotchet form one",
    "                   chord (default 64), as Options, \"Minimum note/value\"",
    "  --time-units T   crotchets per bar for a MIDI piece without a time signature, as Options,",
    "                   \"Time signature\"",
    "  --all-notes      every note of a chord gets a key press of its own (\"Playing all notes\")",
    "  --joined B-E     in bars B to E the right hand plays every voice (\"Variable Left/Right hands\";",
    "                   B*E parts them again); may be given several times, needs --right/--left",
    "  --mid OUT.mid    save what was played as a MIDI file",
    "  --wav OUT.wav    sound what was played through the built-in synthesizer into a WAV file",
    "  --png OUT.png    the picture of the music view; --size WxH its size in pixels",
    "  --help           this text for the subcommand",
};

}  // namespace

void PrintOptionHelp(std::ostream& out) {
    out << "  PIECE            a " << UsageExtensions() << " piece (play and view also take a score dump)\n";
    for (const char* line : kOptionLines) out << line << '\n';
}

void PrintSubcommandHelp(std::ostream& out, std::string_view usage) {
    out << "usage: tapaccordo-cli " << usage << "\n\noptions:\n";
    PrintOptionHelp(out);
}

}  // namespace tap::cli
