/*
 * Prints the help for the tool's words from one table that pairs each option or file word with its
 * explanation. PrintOptionHelp prints every entry in table order, and PrintSubcommandHelp prints
 * only the words a subcommand names, in the order it names them. The "PIECE" line is built at run
 * time from the piece kinds, so it is printed beside the table rather than from it. Both functions
 * print the table's last entry, the --help line.
 */
#include "CliHelp.h"

#include <string>

#include "files/PieceKinds.h"

namespace tap::cli {

namespace {

// One row of the help table; its text is printed exactly as written, indentation and line breaks
// included.
struct WordHelp {
    // Matched exactly against the words a subcommand passes in, so "TAPS" and "IN" are entries
    // too, though they are file words and not options.
    std::string_view word;
    const char* text;  // the lines that explain it, each ended by a line break
};

// Each word with what it stands for, as the window's command of the same meaning takes it.
const WordHelp kWordHelp[] = {
    {"TAPS",
     "  TAPS             one incoming MIDI message a line: TIME SS D1 D2 (milliseconds, then three\n"
     "                   hexadecimal bytes; '0 90 3C 40' presses a key, '250 80 3C 00' releases it)\n"},
    {"IN", "  IN OUT           the MusicXML file read and the file written\n"},
    {"--bar", "  --bar B          start at bar B, as \"Go to bar ..\" does; B beyond the last bar is an error\n"},
    {"--from", "  --from B         the bar listening starts at (default 1), as \"Listen from here\" from bar B\n"},
    {"--tempo", "  --tempo P        percent of the written tempo, 25 to 200 (default 100)\n"},
    {"--taps", "  --taps TAPS      the taps played before the picture is painted (see TAPS)\n"},
    {"--two-hands", "  --two-hands SPLIT  split the keyboard at MIDI note SPLIT: keys above it play the right hand\n"},
    {"--loop", "  --loop A-B       play bars A to B over and over, as \"Loop bars ..\"\n"},
    {"--accompany",
     "  --accompany left|right  the program plays that hand in the tempo of the taps; needs two hands\n"
     "                   (--two-hands or --hands-by-pitch)\n"},
    {"--count-in",
     "  --count-in       one bar of clicks on channel 10 before the music: listen, before the passage;\n"
     "                   play (with --accompany), from time 0 of the taps to the player's first chord\n"},
    {"--metronome", "  --metronome      click the piece's beats on channel 10 (play: with the accompaniment)\n"},
    {"--right",
     "  --right V        voices V of the right hand, as the \"Left hand + Right hand\" question takes\n"},
    {"--left",
     "  --left V         them: one voice (2), a range (1-3) or none (0); either option chooses two hands\n"},
    {"--hands-by-pitch",
     "  --hands-by-pitch NOTE  \"Split by pitch\": each chord's notes below NOTE (a number or a name such\n"
     "                   as E4) go to the left hand, the rest to the right; the keyboard is split there too\n"},
    {"--note-divisor",
     "  --note-divisor N the minimum note value: notes starting within 1/N of a crotchet form one\n"
     "                   chord (default 64), as Options, \"Minimum note/value\"\n"},
    {"--time-units",
     "  --time-units T   crotchets per bar for a MIDI piece without a time signature, as Options,\n"
     "                   \"Time signature\"\n"},
    {"--all-notes", "  --all-notes      every note of a chord gets a key press of its own (\"Playing all notes\")\n"},
    {"--joined",
     "  --joined B-E     in bars B to E the right hand plays every voice (\"Variable Left/Right hands\";\n"
     "                   B*E parts them again); may be given several times, needs --right/--left\n"},
    {"--mid", "  --mid OUT.mid    save what was played as a MIDI file\n"},
    {"--wav", "  --wav OUT.wav    sound what was played through the built-in synthesizer into a WAV file\n"},
    {"--png", "  --png OUT.png    the picture of the music view\n"},
    {"--size", "  --size WxH       the picture's size in pixels (default 900x420)\n"},
    {"--no-sound", "  --no-sound       list the devices without opening the built-in synthesizer\n"},
    {"--help", "  --help           this text for the subcommand\n"},
};

// The PIECE line names the readable extensions from UsageExtensions() at run time, which a string
// literal in the table cannot do.
void PrintPieceHelp(std::ostream& out) {
    out << "  PIECE            a " << UsageExtensions() << " piece (play and view also take a score dump)\n";
}

}  // namespace

// For the tool's own --help: the PIECE line first, then every table entry in table order, ending
// with --help.
void PrintOptionHelp(std::ostream& out) {
    PrintPieceHelp(out);
    for (const WordHelp& help : kWordHelp) out << help.text;
}

// The words decide both which lines are printed and their order; a word that is neither "PIECE"
// nor in the table prints nothing.
void PrintSubcommandHelp(std::ostream& out, std::string_view usage, OptionWords words) {
    out << "usage: tapaccordo-cli " << usage << "\n\noptions:\n";
    for (std::string_view word : words) {
        // "PIECE" has no table row, so the scan below prints nothing for it and only this line
        // does.
        if (word == "PIECE") PrintPieceHelp(out);
        // Each table word appears once, so a word named once prints its text once; the texts of
        // --right and --left continue each other and read as one sentence only in that order.
        for (const WordHelp& help : kWordHelp)
            if (help.word == word) out << help.text;
    }
    // The table's last entry, the --help line, ends every subcommand's help whether or not words
    // names it, so --help must stay last in kWordHelp.
    out << kWordHelp[std::size(kWordHelp) - 1].text;
}

}  // namespace tap::cli
