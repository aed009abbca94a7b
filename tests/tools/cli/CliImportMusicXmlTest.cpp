/*
 * Runs the built command-line tool's import command on a one-bar MusicXML piece written into a
 * temporary folder. It then checks standard output for both the reader's report and the score dump
 * that follows it. The piece text comes from the Score, Part, Bar, Attributes and Note helpers,
 * and RunProgram returns the exit status and both output streams.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MusicXmlPiece.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace tap {
namespace {

namespace fs = std::filesystem;
using test::Attributes;
using test::Bar;
using test::Note;
using test::Part;
using test::Score;

TEST(CliImport, AMusicXmlPieceGivesTheReaderReportAndTheScoreDump) {
    const fs::path tool = TAPACCORDO_CLI;
    // A build without the tool skips here rather than failing.
    if (!fs::exists(tool)) GTEST_SKIP() << "tapaccordo-cli is not built";
    const test::TempFolder folder;
    // A blank in the name: the path must reach the tool whole.
    const std::string piece = folder.Write(
        "a piece.xml",
        Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 4, 1) + Note("E", 4, 4, 1)))));
    const test::ProgramRun run = test::RunProgram({tool.string(), "import", piece});
    EXPECT_EQ(run.status, 0) << run.err;
    // The report line is searched for rather than compared whole, so other report lines may come
    // before it.
    EXPECT_NE(run.out.find("No. of voices:1\nMeasures:1\n----\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("On 0 1 [Cn4-11]\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("On 0 2 [En4-11]\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Off 0 2 [En4]\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tap
