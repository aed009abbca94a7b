// tapaccordo-cli's own help, its usage errors, its refusal of a bar beyond the piece and its device listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

namespace {

using tap::test::ProgramRun;
using tap::test::RunProgram;
using tap::test::TempFolder;

// Each subcommand's help tells its own options and none of another's.
struct HelpCase {
    // Each word of told must appear in the help's options section, and each word of notTold must
    // not.
    const char* command;
    std::vector<const char*> told;
    std::vector<const char*> notTold;
};

TEST(CliHelp, EverySubcommandAnswersHelpWithItsUsageAndItsOwnOptionsOnly) {
    const std::vector<HelpCase> cases = {
        {"import", {"--right V", "--hands-by-pitch NOTE", "--joined B-E"}, {"--png", "--tempo", "TAPS"}},
        {"play", {"TAPS ", "--bar B", "--accompany", "--count-in", "--metronome", "--loop A-B", "--right V"}, {"--png", "--tempo", "--no-sound"}},
        {"voices", {"--right V", "--all-notes"}, {"--bar", "--png", "--wav"}},
        {"view", {"--png OUT.png", "--size WxH", "--taps", "--two-hands"}, {"--tempo", "--wav", "--no-sound"}},
        {"normalize", {"IN OUT"}, {"--right", "--png", "--bar"}},
        {"devices", {"--no-sound"}, {"--png", "--right", "PIECE"}},
        {"listen", {"--from B", "--tempo P", "--count-in", "--metronome", "--wav", "--mid", "--right V"}, {"--png", "--bar", "TAPS"}},
    };
    for (const HelpCase& c : cases) {
        for (const char* help : {"--help", "-h"}) {
            // Both spellings of help are run for every subcommand; the trace names the pair that
            // failed.
            SCOPED_TRACE(std::string(c.command) + " " + help);
            const ProgramRun r = RunProgram({TAPACCORDO_CLI, c.command, help});
            EXPECT_EQ(r.status, 0) << r.err;
            // rfind at position 0 is a starts-with check: the output must begin with the usage
            // line.
            EXPECT_EQ(r.out.rfind(std::string("usage: tapaccordo-cli ") + c.command, 0), 0u) << r.out;
            // The words are looked for only from the options heading on, so a word in the usage
            // line proves nothing. Without that heading, find gives npos and substr throws
            // std::out_of_range, which gtest reports as a failure.
            const std::string options = r.out.substr(r.out.find("\noptions:\n"));
            for (const char* word : c.told) EXPECT_NE(options.find(word), std::string::npos) << word;
            for (const char* word : c.notTold) EXPECT_EQ(options.find(word), std::string::npos) << word;
            EXPECT_EQ(r.err, "");
        }
    }
    // Asked after other arguments too: help is never taken for a piece's name.
    const ProgramRun after = RunProgram({TAPACCORDO_CLI, "import", "piece.mid", "--help"});
    EXPECT_EQ(after.status, 0) << after.err;
}

// A wrong command line ends with status 2, what is wrong on the first line, then the usage.
TEST(CliUsage, AWrongCommandLineSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"listen", "piece.mid", "--tempo", "300"}, "tapaccordo-cli listen: --tempo \"300\" lies outside 25 to 200"},
        {{"listen", "piece.mid", "--tempo"}, "tapaccordo-cli listen: --tempo needs a value"},
        {{"listen", "piece.mid", "--wav", "a.wav", "--mid", "a.mid"}, "tapaccordo-cli listen: --wav and --mid"},
        {{"view", "piece.mid"}, "tapaccordo-cli view: --png OUT.png or --describe is missing"},
        {{"view", "piece.mid", "--png", "a.png", "--size", "10"}, "tapaccordo-cli view: --size takes WIDTHxHEIGHT"},
        {{"play", "piece.mid", "taps.txt", "--accompany", "left"},
         "tapaccordo-cli play: --accompany needs two hands: --two-hands SPLIT or --hands-by-pitch NOTE"},
        {{"play", "piece.mid", "taps.txt", "--two-hands", "60", "--accompany", "both"},
         "tapaccordo-cli play: --accompany takes left or right, not 'both'"},
        {{"play", "piece.mid", "taps.txt", "--two-hands", "60", "--count-in"},
         "tapaccordo-cli play: --count-in leads into the accompaniment: it needs --accompany left|right"},
        {{"play", "piece.mid"}, "tapaccordo-cli play: play takes a PIECE and a TAPS file, and 1 file was given"},
        {{"devices", "--png", "a.png"}, "tapaccordo-cli devices: '--png' is not an option of devices"},
        {{"voices", "piece.mid", "--bar", "2"}, "tapaccordo-cli voices: '--bar' is not an option of voices"},
        {{"import"}, "tapaccordo-cli import: import takes one FILE, and 0 files were given"},
        {{"import", "piece.mid", "--hands-by-pitch", "H4"}, "tapaccordo-cli import: --hands-by-pitch takes a MIDI note"},
        {{"normalize", "a.xml"}, "tapaccordo-cli normalize: normalize takes IN and OUT, and 1 file was given"},
    };
    for (const Case& c : cases) {
        // Each case's arguments follow the path of the built tool, so c.args[0] is the subcommand
        // whose usage must follow the message.
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), TAPACCORDO_CLI);
        SCOPED_TRACE(c.said);
        const ProgramRun r = RunProgram(args);
        EXPECT_EQ(r.status, 2);
        // said must open the error output. The message may go on past it, as the --wav and --mid
        // case relies on.
        EXPECT_EQ(r.err.rfind(c.said, 0), 0u) << r.err;
        EXPECT_NE(r.err.find("\nusage: tapaccordo-cli " + c.args[0]), std::string::npos) << r.err;
        // A usage error writes nothing to standard output.
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliHelp, TheUsageExplainsEachOptionsValue) {
    const ProgramRun r = RunProgram({TAPACCORDO_CLI, "--help"});
    EXPECT_EQ(r.status, 0);
    // Several words end in a space, so a value name followed only by a newline in the help does
    // not count.
    for (const char* explained : {"--right V ", "--left V ", "--note-divisor N ", "--time-units T ", "--joined B-E ",
                                  "--bar B ", "--two-hands SPLIT ", "TAPS ", "devices", "--hands-by-pitch NOTE",
                                  "--tempo P", "--no-sound"}) {
        EXPECT_NE(r.out.find(explained), std::string::npos) << explained;
    }
}

TEST(CliBar, ABarBeyondTheLastBarIsAnError) {
    TempFolder folder;
    // A piece in dump form whose LastBar is 2. A bar up to it is accepted; beyond it the tool ends
    // with status 1, not the usage error's 2.
    const std::string piece = folder.Write("piece.dump", "LastBar 2\nVoiceCount 1\nSlotCount 0 1\nBar 0 0 1 1\n"
                                                          "Bar 0 1 1 1\nOn 0 1 [Cn4-11]\nOff 0 1 [Cn4]\n");
    const std::string taps = folder.Write("taps.txt", "0 90 48 40\n");
    struct Case {
        const char* bar;
        int status;
    };
    // Bar 2 is the last bar itself and plays. 3 is one past it and 99 far past; both are refused
    // with the same message.
    for (const Case& c : {Case{"2", 0}, Case{"3", 1}, Case{"99", 1}}) {
        SCOPED_TRACE(c.bar);
        const ProgramRun r = RunProgram({TAPACCORDO_CLI, "play", piece, taps, "--bar", c.bar});
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find("last bar of the piece (2)"), std::string::npos) << r.err;
            // A refused bar is reported before anything reaches standard output.
            EXPECT_EQ(r.out, "") << "nothing is played";
        }
    }
}

TEST(CliDevices, ListsTheInputsAndOutputsWithTheProgramsOwnFirst) {
    const ProgramRun r = RunProgram({TAPACCORDO_CLI, "devices", "--no-sound"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The listing must open with the inputs and their first entry. The outputs heading may come
    // later but must be followed at once by the synthesizer.
    EXPECT_EQ(r.out.rfind("inputs:\n  Computer keyboard\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("outputs:\n  Built-in synthesizer\n"), std::string::npos) << r.out;
    // An option that devices does not know is a usage error.
    EXPECT_EQ(RunProgram({TAPACCORDO_CLI, "devices", "--loud"}).status, 2);
}

// Whether the sound opens or not, the listing is the answer: the sound is one line of it, with
// the latency (granted or asked) or why there is none, and the SoundFont in use.
TEST(CliDevices, SaysWhichAudioPathTheSynthesizerOpenedOrWhyNoneAndExitsZero) {
    // No --no-sound here, so the run may or may not open audio. The test accepts both outcomes and
    // only demands that the listing says which.
    const ProgramRun r = RunProgram({TAPACCORDO_CLI, "devices"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nsoundfont: "), std::string::npos) << r.out;
    const std::size_t sound = r.out.find("\nsound: ");
    ASSERT_NE(sound, std::string::npos) << r.out;
    // Eight characters skip the newline and "sound: "; line runs on to the end of the output.
    const std::string line = r.out.substr(sound + 8);
    if (line.rfind("Built-in synthesizer: ", 0) == 0) {
        EXPECT_TRUE(line.find(" ms (granted)\n") != std::string::npos || line.find(" ms (asked)\n") != std::string::npos)
            << line;
    } else {
        EXPECT_NE(line.find("could not open an audio device"), std::string::npos) << line;
    }
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << "the ALSA library's own lines stay silent: " << r.err;
}

TEST(CliDevices, ASoundFontThatIsNotOneIsALineOfTheListingAndTheSystemsFontStays) {
    TempFolder folder;
    const std::string text = folder.Write("notes.sf2", "C D E F G\n");
    // The plain run shows which SoundFont the system uses, to compare with the run given a text
    // file instead.
    const ProgramRun system = RunProgram({TAPACCORDO_CLI, "devices"});
    const ProgramRun r = RunProgram({TAPACCORDO_CLI, "devices", "--soundfont", text});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("soundfont: \"" + text + "\" is not a SoundFont file"), std::string::npos) << r.out;
    const std::size_t used = system.out.find("\nsoundfont: ");
    ASSERT_NE(used, std::string::npos) << system.out;
    // usedLine keeps its leading newline and stops before the next one. Appending a newline for
    // the search makes it match a whole line.
    const std::string usedLine = system.out.substr(used, system.out.find('\n', used + 1) - used);
    EXPECT_NE(r.out.find(usedLine + "\n"), std::string::npos) << r.out;
}

}  // namespace
