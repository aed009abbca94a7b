#include <gtest/gtest.h>

#include <cctype>

#include "TempFolder.h"
#include "TestProgram.h"
#include "voices/map/MapFile.h"
#include "voices/map/MapReport.h"

namespace tap {
namespace {

using test::TempFolder;
using test::ReadWholeFile;
using test::TestProgram;
using test::WriteWholeFile;

// Three bars with balance in bars 1 and 3 and bars 2..3 joined.
void SetUpThreeBarMap(Program& p) {
    p.settings.PieceIsMidi = true;
    p.score.LastBar = 3;
    p.settings.TimeUnitsPerBar = "4";
    p.settings.NoteDivisor = 64;
    p.settings.BalanceMap[1] = ",2-15,3-15,4-15";
    p.settings.BalanceMap[3] = ",1-12.5";
    p.live.JoinedBars[2] = 1;
    p.live.JoinedBars[3] = 1;
}

constexpr const char* kThreeBarFile =
    " 3 \r\n4\r\n 64 \r\n"
    "\r\n,2-15,3-15,4-15\r\n\r\n,1-12.5\r\n"
    " 0 \r\n 0 \r\n 1 \r\n 1 \r\n";

TEST(MapFile, ThreeBarMapIsWrittenByteForByteWithElevenCrLfLines) {
    TestProgram t;
    SetUpThreeBarMap(t.p);
    EXPECT_EQ(MapFileText(t.p), kThreeBarFile);
}

TEST(MapFile, SavedMapReadsBackIntoTheSameSettings) {
    TempFolder folder;
    for (const std::string timeUnits : {"4", ""}) {
        SCOPED_TRACE("time units '" + timeUnits + "'");
        TestProgram writer;
        SetUpThreeBarMap(writer.p);
        writer.p.settings.TimeUnitsPerBar = timeUnits;
        writer.p.settings.NoteDivisor = 32;
        writer.p.files.FitxerMap = folder / "song.map";
        ASSERT_TRUE(WriteMapFile(writer.p));
        EXPECT_TRUE(writer.ui.messages.empty());

        TestProgram reader;
        reader.p.settings.TimeUnitsPerBar = "junk";
        ASSERT_TRUE(ReadMapFile(reader.p, folder / "song.map"));
        EXPECT_EQ(reader.p.score.LastBar, 3);
        EXPECT_EQ(reader.p.settings.TimeUnitsPerBar, timeUnits);
        EXPECT_EQ(reader.p.settings.NoteDivisor, 32);
        for (std::size_t bar = 0; bar <= 4; ++bar) {
            EXPECT_EQ(reader.p.settings.BalanceMap[bar], writer.p.settings.BalanceMap[bar]) << "bar " << bar;
            EXPECT_EQ(reader.p.live.JoinedBars[bar].load(), writer.p.live.JoinedBars[bar].load()) << "bar " << bar;
        }
        // The engine sees the balance that was read, not the empty start state.
        const BalanceLevels* levels = reader.p.live.balance.Current();
        ASSERT_GT(levels->bars.size(), 3u);
        EXPECT_EQ(levels->bars[1].size(), 3u);
    }
}

TEST(MapFile, FirstLineIsEmptyOnlyWhileNoBarCountWasEverKnown) {
    TestProgram t;
    EXPECT_EQ(MapFileText(t.p), "\r\n4\r\n 64 \r\n\r\n 0 \r\n");
    t.p.settings.PieceIsMusicXml = true;
    EXPECT_EQ(MapFileText(t.p).substr(0, 5), " 0 \r\n");
    t.p.settings.PieceIsMusicXml = false;
    t.p.score.LastBar = -2;  // as a hand-made map may leave it: no bar lines at all
    EXPECT_EQ(MapFileText(t.p), "-2 \r\n4\r\n 64 \r\n");
}

TEST(MapFile, BarCountAboveTheTablesIsWrittenAsTheLastBarTheyHold) {
    TestProgram t;
    t.p.score.LastBar = 2500;
    t.p.settings.BalanceMap[2000] = ",1-5";
    t.p.live.JoinedBars[2000] = 1;
    const std::string text = MapFileText(t.p);
    EXPECT_EQ(text.substr(0, 8), " 2000 \r\n");
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 3u + 2u * 2001u);
    EXPECT_NE(text.find("\r\n,1-5\r\n 0 \r\n"), std::string::npos);  // bar 2000's balance, then the joined section
    EXPECT_EQ(text.substr(text.size() - 5), " 1 \r\n");
}

// What reading leaves behind: the settings start as marked below, so a field that was never
// reached keeps its mark.
struct ReadCase {
    const char* why;
    std::string content;
    bool complete;
    int lastBar;
    std::string timeUnits;
    std::int64_t noteDivisor;
    std::vector<std::pair<int, std::string>> balance;  // bars whose text must be as given
    std::vector<std::pair<int, int>> joined;
};

class MapFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MapFileReading, KeepsWhatWasReadBeforeTheFileRanOut) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    WriteWholeFile(folder / "x.map", c.content);
    TestProgram t;
    t.p.score.LastBar = 77;
    t.p.settings.TimeUnitsPerBar = "mark";
    t.p.settings.NoteDivisor = 77;
    t.p.settings.BalanceMap[1] = "mark";
    t.p.live.JoinedBars[1] = 1;

    EXPECT_EQ(ReadMapFile(t.p, folder / "x.map"), c.complete);
    EXPECT_EQ(t.p.score.LastBar, c.lastBar);
    EXPECT_EQ(t.p.settings.TimeUnitsPerBar, c.timeUnits);
    EXPECT_EQ(t.p.settings.NoteDivisor, c.noteDivisor);
    for (const auto& [bar, text] : c.balance) EXPECT_EQ(t.p.settings.BalanceMap[bar], text) << "bar " << bar;
    for (const auto& [bar, value] : c.joined) EXPECT_EQ(t.p.live.JoinedBars[bar].load(), value) << "bar " << bar;
    EXPECT_TRUE(t.ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapFileReading,
    ::testing::Values(
        ReadCase{"empty file", "", false, 77, "mark", 77, {{1, "mark"}}, {{1, 1}}},
        ReadCase{"only the bar count", " 2 \r\n", false, 2, "mark", 77, {{1, "mark"}}, {{1, 1}}},
        ReadCase{"balance cut short", " 2 \r\n\r\n 32 \r\n,1-5\r\n", false, 2, "", 32, {{0, ",1-5"}, {1, "mark"}},
                 {{1, 1}}},
        ReadCase{"joined bars cut short", " 1 \r\n3\r\n 8 \r\n\r\n,2-9\r\n 1 \r\n", false, 1, "3", 8,
                 {{0, ""}, {1, ",2-9"}}, {{0, 1}, {1, 1}}},
        ReadCase{"line feeds only, joined bars sharing a line", " 2\n4\n16.5\n\n\n,3-1\n0 1\n  0\n", true, 2, "4", 16,
                 {{2, ",3-1"}}, {{0, 0}, {1, 1}, {2, 0}}},
        ReadCase{"numbers with no digits read as 0", "x\r\n\r\n?\r\n,1-1\r\nzz\r\n", true, 0, "", 0, {{0, ",1-1"}},
                 {{0, 0}, {1, 1}}},
        ReadCase{"joined values other than 1 do not join", " 1 \r\n\r\n 64 \r\n\r\n\r\n 2 \r\n-1\r\n", true, 1, "", 64,
                 {{1, ""}}, {{0, 0}, {1, 0}}}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.why;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(MapFile, BarCountAboveTheTablesStopsReadingAfterTheirLastBar) {
    TempFolder folder;
    std::string content = " 2500 \r\n4\r\n 64 \r\n";
    for (int bar = 0; bar <= 2500; ++bar) content += bar == 2000 ? ",1-50\r\n" : "\r\n";
    for (int bar = 0; bar <= 2500; ++bar) content += " 1 \r\n";
    WriteWholeFile(folder / "big.map", content);
    TestProgram t;
    EXPECT_FALSE(ReadMapFile(t.p, folder / "big.map"));
    EXPECT_EQ(t.p.score.LastBar, 2500);
    EXPECT_EQ(t.p.settings.BalanceMap[2000], ",1-50");
    EXPECT_EQ(t.p.live.JoinedBars[0].load(), 0);  // never reached

    // Listing and saving what is left stay inside the tables.
    ShowMap(t.p);
    EXPECT_NE(t.p.form.Text2.Text().find("Bar 2000: ,1-50\r\n"), std::string::npos);
    EXPECT_EQ(MapFileText(t.p).substr(0, 8), " 2000 \r\n");
}

TEST(MapFile, MissingFileReadsNothing) {
    TempFolder folder;
    TestProgram t;
    t.p.score.LastBar = 5;
    EXPECT_FALSE(ReadMapFile(t.p, folder / "absent.map"));
    EXPECT_FALSE(ReadMapFile(t.p, folder.Path().string()));  // a folder is not a map
    EXPECT_EQ(t.p.score.LastBar, 5);
}

}  // namespace
}  // namespace tap
