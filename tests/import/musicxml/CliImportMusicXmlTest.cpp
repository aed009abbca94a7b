/*
 * Runs the built command-line tool on a one-bar MusicXML piece and checks the reader report and
 * score dump it prints. The test writes the piece to a temporary file named by process id, runs
 * the tool with stderr discarded, removes the file, then searches the captured output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "MusicXmlFixtures.h"

namespace tap {
namespace {

namespace fs = std::filesystem;
using test::Attributes;
using test::Bar;
using test::Note;
using test::Part;
using test::Score;

// Reads through popen until fread returns 0, at end of output or on error. The result is empty
// when popen fails.
std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), got);
    ::pclose(pipe);
    return output;
}

TEST(CliImport, AMusicXmlPieceGivesTheReaderReportAndTheScoreDump) {
    const fs::path tool = fs::path(TAPACCORDO_BINARY_DIR) / "tools/cli/tapaccordo-cli";
    if (!fs::exists(tool)) GTEST_SKIP() << "tapaccordo-cli is not built";
    const fs::path piece = fs::temp_directory_path() / ("tapaccordo-cli-" + std::to_string(::getpid()) + ".xml");
    std::ofstream(piece, std::ios::binary)
        << Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 4, 1) + Note("E", 4, 4, 1))));
    const std::string output = Output(tool.string() + " import " + piece.string() + " 2>/dev/null");
    fs::remove(piece);
    // The dump's header gives one voice and one measure before the separator line.
    EXPECT_NE(output.find("No. of voices:1\nMeasures:1\n----\n"), std::string::npos) << output;
    EXPECT_NE(output.find("On 0 1 [Cn4-11]\n"), std::string::npos) << output;
    EXPECT_NE(output.find("On 0 2 [En4-11]\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Off 0 2 [En4]\n"), std::string::npos) << output;
}

}  // namespace
}  // namespace tap
