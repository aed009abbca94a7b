// tapaccordo-cli's own help, its refusal of a bar beyond the piece and its device listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"

namespace {

using tap::test::ProgramRun;
using tap::test::RunProgram;
using tap::test::TempFolder;

TEST(CliHelp, EverySubcommandAnswersHelpWithItsUsageAndTheMeaningOfTheOptions) {
    for (const char* command : {"import", "play", "voices", "view", "normalize", "devices"}) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(command) + " " + help);
            const ProgramRun r = RunProgram({TAPACCORDO_CLI, command, help});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out.rfind(std::string("usage: tapaccordo-cli ") + command, 0), 0u) << r.out;
            EXPECT_NE(r.out.find("--right V"), std::string::npos) << "what V stands for is told";
            EXPECT_EQ(r.err, "");
        }
    }
    // Asked after other arguments too: help is never taken for a piece's name.
    const ProgramRun after = RunProgram({TAPACCORDO_CLI, "import", "piece.mid", "--help"});
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST(CliHelp, TheUsageExplainsEachOptionsValue) {
    const ProgramRun r = RunProgram({TAPACCORDO_CLI, "--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* explained : {"--right V ", "--left V ", "--note-divisor N ", "--time-units T ", "--joined B-E ",
                                  "--bar B ", "--two-hands SPLIT ", "TAPS ", "devices"}) {
        EXPECT_NE(r.out.find(explained), std::string::npos) << explained;
    }
}

TEST(CliBar, ABarBeyondTheLastBarIsAnError) {
    TempFolder folder;
    const std::string piece = folder.Write("piece.dump", "LastBar 2\nVoiceCount 1\nSlotCount 0 1\nBar 0 0 1 1\n"
                                                          "Bar 0 1 1 1\nOn 0 1 [Cn4-11]\nOff 0 1 [Cn4]\n");
    const std::string taps = folder.Write("taps.txt", "0 90 48 40\n");
    struct Case {
        const char* bar;
        int status;
    };
    for (const Case& c : {Case{"2", 0}, Case{"3", 1}, Case{"99", 1}}) {
        SCOPED_TRACE(c.bar);
        const ProgramRun r = RunProgram({TAPACCORDO_CLI, "play", piece, taps, "--bar", c.bar});
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find("last bar of the piece (2)"), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "") << "nothing is played";
        }
    }
}

TEST(CliDevices, ListsTheInputsAndOutputsWithTheProgramsOwnFirst) {
    const ProgramRun r = RunProgram({TAPACCORDO_CLI, "devices", "--no-sound"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("inputs:\n  Computer keyboard\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("outputs:\n  Built-in synthesizer\n"), std::string::npos) << r.out;
    EXPECT_EQ(RunProgram({TAPACCORDO_CLI, "devices", "--loud"}).status, 2);
}

TEST(CliDevices, SaysWhichAudioPathTheSynthesizerOpenedOrWhyNone) {
    const ProgramRun r = RunProgram({TAPACCORDO_CLI, "devices"});
    if (r.status == 0) {
        EXPECT_NE(r.out.find("Built-in synthesizer: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" ms\n"), std::string::npos) << "the latency is told: " << r.out;
    } else {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("tapaccordo-cli devices: "), std::string::npos) << r.err;
    }
}

}  // namespace
