// Every input that ever made a fuzz target fail, run again through that target's own checks:
// the target aborts on anything it finds, so each input runs in a child that must exit cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int FuzzMidiXml(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzMusicXml(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzMapFile(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzNumbers(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzSmf(const std::uint8_t* data, std::size_t size);

namespace {

using FuzzTarget = int (*)(const std::uint8_t*, std::size_t);

struct TargetCase {
    const char* folder;
    FuzzTarget target;
};

class FuzzFindings : public ::testing::TestWithParam<TargetCase> {};

TEST_P(FuzzFindings, EveryEarlierFindingNowPassesTheTargetsChecks) {
    // The folder sits under the test data directory the build passes in as
    // TAPACCORDO_TEST_DATA_DIR, one subfolder per target.
    const std::filesystem::path folder = std::filesystem::path(TAPACCORDO_TEST_DATA_DIR) / "fuzz" / GetParam().folder;
    // A target with no kept findings is skipped rather than failed.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no findings kept for " << GetParam().folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The whole file is read as raw bytes; an empty file gives an empty vector.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(entry.path().filename().string());
        // EXPECT_EXIT runs the statement in a child process; the explicit exit(0) is what lets a
        // clean return count, while an abort from the target's checks gives another status. The
        // empty pattern accepts any standard error.
        EXPECT_EXIT(
            {
                GetParam().target(bytes.data(), bytes.size());
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// substr(5) drops the "fuzz_" prefix, so "fuzz_midixml" names its test "midixml".
INSTANTIATE_TEST_SUITE_P(Targets, FuzzFindings,
                         ::testing::Values(TargetCase{"fuzz_midixml", &FuzzMidiXml}, TargetCase{"fuzz_musicxml", &FuzzMusicXml},
                                           TargetCase{"fuzz_mapfile", &FuzzMapFile}, TargetCase{"fuzz_numbers", &FuzzNumbers},
                                           TargetCase{"fuzz_smf", &FuzzSmf}),
                         [](const auto& testInfo) { return std::string(testInfo.param.folder).substr(5); });

}  // namespace
