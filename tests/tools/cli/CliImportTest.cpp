// tapaccordo-cli import, run as a person runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "MidiXmlPiece.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace tap::test {
namespace {

// The tool from the build tree; a run that could not start has status -1.
ProgramRun RunCli(std::vector<std::string> args) {
    // A missing tool gives a default ProgramRun, which each test below reads as not built and
    // skips.
    const std::string cli = TAPACCORDO_CLI;
    if (!std::filesystem::exists(cli)) return {};
    args.insert(args.begin(), cli);
    return RunProgram(args);
}

TEST(CliImport, PrintsTheReportWithPlainLineEndsThenTheScoreModel) {
    TempFolder folder;
    TrackText track;
    // At 480 ticks a crotchet this is one crotchet of key 60; TimeSignature(4, 2) gives the
    // denominator as a power of two, 2 meaning quarters, hence "4 / 4" below.
    track.Name("Tune").TimeSignature(4, 2).On(0, 60).Off(480, 60);
    const std::string piece = folder.Write("tune.midxml", MidiXmlText(480, {track}));
    const ProgramRun run = RunCli({"import", piece});
    if (run.status == -1) GTEST_SKIP() << "tapaccordo-cli is not built";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The prefix up to and including "----\n", 5 characters, must match exactly, so lines end in
    // "\n" alone.
    EXPECT_EQ(run.out.substr(0, run.out.find("----\n") + 5),
              " Tune\n Time signature:  4 / 4\nBar: 1 Duration of the bar = 4\nNumber of tracks/voices: 1\n"
              "Measures: 1\n----\n");
    EXPECT_NE(run.out.find("\nOn 0 1 [Cn4-11]\n"), std::string::npos) << run.out;
}

TEST(CliImport, ARefusedPieceEndsWithAFailureStatusAndItsMessageOnStandardError) {
    TempFolder folder;
    const std::string piece = folder.Write("empty.midxml", "no header here\n");
    const ProgramRun run = RunCli({"import", piece});
    if (run.status == -1) GTEST_SKIP() << "tapaccordo-cli is not built";
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err, "message: This file seems not to be midi or error with the midiXML created. Try again\n");
    // This file was never written and its extension is not one the tool reads; only a non-zero
    // status is required.
    const ProgramRun unknown = RunCli({"import", folder / "piece.txt"});
    EXPECT_NE(unknown.status, 0);
}

// One track holding both hands, as a type-0 file does: each hand gets its notes by pitch.
TEST(CliImport, HandsByPitchPartEachChordAtTheNoteGiven) {
    TempFolder folder;
    TrackText track;
    // Keys 48 and 72 sound together for a crotchet, then key 74 for another. Split at C4 (key 60),
    // voice 0 gets 72 and 74 in two slots and voice 1 gets 48 in one.
    track.TimeSignature(4, 2).On(0, 48).On(0, 72).Off(480, 48).Off(0, 72).On(0, 74).Off(480, 74);
    const std::string piece = folder.Write("both.midxml", MidiXmlText(480, {track}));
    // The split is given once by name and once as a key number, and both must give the same dump.
    for (const char* note : {"C4", "60"}) {
        const ProgramRun run = RunCli({"import", piece, "--hands-by-pitch", note});
        if (run.status == -1) GTEST_SKIP() << "tapaccordo-cli is not built";
        EXPECT_EQ(run.status, 0) << run.err;
        // The dump is cut at the separator so the report lines cannot match the searches below.
        const std::string dump = run.out.substr(run.out.find("----\n"));
        EXPECT_NE(dump.find("\nSlotCount 0 2\nSlotCount 1 1\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("\nOn 0 1 [Cn5-11]\nOn 0 2 [Dn5-11]\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("\nOn 1 1 [Cn3-11]\n"), std::string::npos) << dump;
    }
}

}  // namespace
}  // namespace tap::test
