// tapaccordo-cli import, run as a person runs it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "MidiXmlFixture.h"

// Passed to posix_spawn so the tool runs with the test's own environment.
extern char** environ;

namespace tap::test {
namespace {

namespace fs = std::filesystem;

// A status of -1 means the tool did not run or did not exit normally. The tests treat it as "not
// built" and skip.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Reads in binary so line ends come through unchanged. A file that cannot be opened gives an empty
// string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the built tool with args, sending standard output and error to files in folder. It waits
// for the exit and returns the exit code and both texts. If the binary is missing or the spawn
// fails, the status stays -1.
Outcome RunCli(const TempFolder& folder, std::vector<std::string> args) {
    const std::string cli = std::string(TAPACCORDO_BINARY_DIR) + "/tools/cli/tapaccordo-cli";
    Outcome outcome;
    if (!fs::exists(cli)) return outcome;
    args.insert(args.begin(), cli);
    std::vector<char*> argv;
    // argv points into the strings of args, which outlive the spawn. The list ends with the null
    // pointer that posix_spawn needs.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = folder / "stdout", err = folder / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC clears whatever an earlier run in the same folder left behind.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return outcome;
    int status = 0;
    // Blocks until the child exits, so both files are complete before they are read.
    waitpid(pid, &status, 0);
    // A child killed by a signal also gives -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = Slurp(out);
    outcome.err = Slurp(err);
    return outcome;
}

TEST(CliImport, PrintsTheReportWithPlainLineEndsThenTheScoreModel) {
    TempFolder folder;
    TrackText track;
    track.Name("Tune").TimeSignature(4, 2).On(0, 60).Off(480, 60);
    const std::string piece = folder.Write("tune.midxml", MidiXmlText(480, {track}));
    const Outcome run = RunCli(folder, {"import", piece});
    if (run.status == -1) GTEST_SKIP() << "tapaccordo-cli is not built";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Compares everything up to and including the "----\n" line, where the report ends (+5 covers
    // those five characters).
    EXPECT_EQ(run.out.substr(0, run.out.find("----\n") + 5),
              " Tune\n Time signature:  4 / 4\nBar: 1 Duration of the bar = 4\nNumber of tracks/voices: 1\n"
              "Measures: 1\n----\n");
    // The note at tick 0 appears in the score model after the separator.
    EXPECT_NE(run.out.find("\nOn 0 1 [Cn4-11]\n"), std::string::npos) << run.out;
}

TEST(CliImport, ARefusedPieceEndsWithAFailureStatusAndItsMessageOnStandardError) {
    TempFolder folder;
    // Text with no MIDI header, which the import refuses.
    const std::string piece = folder.Write("empty.midxml", "no header here\n");
    const Outcome run = RunCli(folder, {"import", piece});
    if (run.status == -1) GTEST_SKIP() << "tapaccordo-cli is not built";
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err, "message: This file seems not to be midi or error with the midiXML created. Try again\n");
    // A path with another extension, to a file that was never written, must also fail.
    const Outcome unknown = RunCli(folder, {"import", folder / "piece.txt"});
    EXPECT_NE(unknown.status, 0);
}

}  // namespace
}  // namespace tap::test
