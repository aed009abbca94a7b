/*
 * Checks how a voice map is turned into its text file and how it is read back, from text in memory
 * or from disk, and how it is summarised and listed. The written form is CRLF lines: the bar
 * count, the time units, the note divisor, then one balance line for each bar from 0 to the last
 * bar, then one joined flag for each bar. Reading is checked for how far it gets on input that is
 * cut short, odd or refused, and on paths that are not plain files. The MapReport and BalanceText
 * tests check the report lines and balance items built from the same kind of map.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>

#include <cctype>

#include "TempFolder.h"
#include "voices/map/BalanceText.h"
#include "files/InputFile.h"
#include "voices/map/MapFile.h"
#include "voices/map/MapReport.h"

namespace tap {
namespace {

using test::ReadWholeFile;
using test::TempFolder;
using test::WriteWholeFile;

// Three bars with balance in bars 1 and 3 and bars 2..3 joined.
VoiceMap ThreeBarMap() {
    // Bars run from 0 to LastBar, so a last bar of 3 takes four balance entries and four joined
    // flags, bar 0 included.
    VoiceMap map;
    map.LastBar = 3;
    map.TimeUnitsPerBar = "4";
    map.NoteDivisor = 64;
    map.BalanceMap = {"", ",2-15,3-15,4-15", "", ",1-12.5"};
    map.JoinedBars = {0, 0, 1, 1};
    return map;
}

// Eleven lines: three header lines, four balance lines, four joined flags. Numbers get a space on
// each side, and a minus sign takes the leading space's place, as "-2 " further down shows.
constexpr const char* kThreeBarFile =
    " 3 \r\n4\r\n 64 \r\n"
    "\r\n,2-15,3-15,4-15\r\n\r\n,1-12.5\r\n"
    " 0 \r\n 0 \r\n 1 \r\n 1 \r\n";

void ExpectSameMap(const VoiceMap& read, const VoiceMap& written) {
    EXPECT_EQ(read.BarCountKnown, written.BarCountKnown);
    EXPECT_EQ(read.LastBar, written.LastBar);
    EXPECT_EQ(read.TimeUnitsPerBar, written.TimeUnitsPerBar);
    EXPECT_EQ(read.NoteDivisor, written.NoteDivisor);
    EXPECT_EQ(read.BalanceMap, written.BalanceMap);
    EXPECT_EQ(read.JoinedBars, written.JoinedBars);
}

TEST(MapFile, ThreeBarMapIsWrittenByteForByteWithElevenCrLfLines) {
    EXPECT_EQ(MapFileText(ThreeBarMap()), kThreeBarFile);
}

TEST(MapFile, SavedMapReadsBackTheSame) {
    TempFolder folder;
    // An empty time-units line must read back as empty rather than be skipped, or every later line
    // would shift by one.
    for (const std::string timeUnits : {"4", ""}) {
        SCOPED_TRACE("time units '" + timeUnits + "'");
        VoiceMap written = ThreeBarMap();
        written.TimeUnitsPerBar = timeUnits;
        written.NoteDivisor = 32;
        AtomicWriteError failure;
        ASSERT_TRUE(WriteMapFile(folder / "song.map", written, failure)) << failure.reason;
        // The file on disk is compared with MapFileText, so WriteMapFile must add nothing of its
        // own to the text.
        EXPECT_EQ(ReadWholeFile(folder / "song.map"), MapFileText(written));

        const MapFileRead read = ReadMapFile(folder / "song.map");
        ASSERT_TRUE(read.complete);
        EXPECT_EQ(read.headerLinesRead, 3);
        ExpectSameMap(read.map, written);
    }
}

TEST(MapFile, FirstLineIsEmptyOnlyWhileNoBarCountIsKnown) {
    VoiceMap map;
    map.BarCountKnown = false;
    map.TimeUnitsPerBar = "4";
    map.NoteDivisor = 64;
    // With LastBar left at 0 there is still bar 0: one empty balance line and one " 0 " joined
    // line.
    EXPECT_EQ(MapFileText(map), "\r\n4\r\n 64 \r\n\r\n 0 \r\n");
    map.BarCountKnown = true;
    EXPECT_EQ(MapFileText(map).substr(0, 5), " 0 \r\n");
    map.LastBar = -2;  // as a hand-made map may leave it: no bar lines at all
    // A negative last bar writes the three header lines and nothing after them.
    EXPECT_EQ(MapFileText(map), "-2 \r\n4\r\n 64 \r\n");

    // What reads back: an empty first line is a count never known, anything else a known one.
    EXPECT_FALSE(ParseMapFile("\r\n4\r\n 64 \r\n\r\n 0 \r\n").map.BarCountKnown);
    EXPECT_TRUE(ParseMapFile(" 0 \r\n4\r\n 64 \r\n\r\n 0 \r\n").map.BarCountKnown);
}

TEST(MapFile, BarsBeyondTheListsAreWrittenEmptyAndUnjoined) {
    VoiceMap map = ThreeBarMap();
    // Balance now covers bars 0..1 and joined bars 0..2, yet bar 3 must still be written, as an
    // empty line and " 0 ".
    map.BalanceMap.resize(2);
    map.JoinedBars.resize(3);
    EXPECT_EQ(MapFileText(map), " 3 \r\n4\r\n 64 \r\n"
                                "\r\n,2-15,3-15,4-15\r\n\r\n\r\n"
                                " 0 \r\n 0 \r\n 1 \r\n 0 \r\n");
}

TEST(MapFile, BarCountAboveTheTablesIsWrittenAsTheLastBarTheyHold) {
    VoiceMap map;
    map.LastBar = 2500;
    map.BalanceMap.resize(2501);
    map.JoinedBars.resize(2501);
    map.BalanceMap[2000] = ",1-5";
    map.JoinedBars[2000] = 1;
    map.BalanceMap[2001] = ",9-9";  // past the tables: never written
    map.JoinedBars[2001] = 1;
    const std::string text = MapFileText(map);
    // The count is written as 2000, so bars 0..2000 follow it: 3 header lines plus 2001 balance
    // lines plus 2001 flags, 4005 lines in all.
    EXPECT_EQ(text.substr(0, 8), " 2000 \r\n");
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 3u + 2u * 2001u);
    EXPECT_NE(text.find("\r\n,1-5\r\n 0 \r\n"), std::string::npos);  // bar 2000's balance, then the joined section
    EXPECT_EQ(text.find(",9-9"), std::string::npos);
    // The last line is bar 2000's flag; bar 2001's flag and balance are dropped.
    EXPECT_EQ(text.substr(text.size() - 5), " 1 \r\n");
}

// How far a reading gets and what it holds.
struct ReadCase {
    const char* why;
    std::string content;
    bool complete;
    int headerLines;
    int lastBar;
    std::string timeUnits;
    std::int64_t noteDivisor;
    std::vector<std::string> balance;  // every bar read
    std::vector<std::uint8_t> joined;  // every flag read
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.why; }

class MapFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MapFileReading, HoldsWhatWasReadBeforeTheFileRanOut) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    WriteWholeFile(folder / "x.map", c.content);
    // The text in memory and the file on disk are read alike.
    for (const MapFileRead& read : {ParseMapFile(c.content), ReadMapFile(folder / "x.map")}) {
        EXPECT_EQ(read.complete, c.complete);
        EXPECT_EQ(read.headerLinesRead, c.headerLines);
        if (c.headerLines >= 1) {
            EXPECT_EQ(read.map.LastBar, c.lastBar);
        }
        if (c.headerLines >= 2) {
            EXPECT_EQ(read.map.TimeUnitsPerBar, c.timeUnits);
        }
        if (c.headerLines >= 3) {
            EXPECT_EQ(read.map.NoteDivisor, c.noteDivisor);
        }
        EXPECT_EQ(read.map.BalanceMap, c.balance);
        EXPECT_EQ(read.map.JoinedBars, c.joined);
    }
}

// In these cases " 16.5" reads as divisor 16, with the fraction dropped. "0 1" on one line gives
// two flags, and blank or tab-only lines between flags are skipped. A bar count of 2000 is
// accepted, but with no bar lines after the header the read is incomplete after three header
// lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapFileReading,
    ::testing::Values(
        ReadCase{"empty file", "", false, 0, 0, "", 0, {}, {}},
        ReadCase{"only the bar count", " 2 \r\n", false, 1, 2, "", 0, {}, {}},
        ReadCase{"no minimum note value", " 2 \r\n3\r\n", false, 2, 2, "3", 0, {}, {}},
        ReadCase{"balance cut short", " 2 \r\n\r\n 32 \r\n,1-5\r\n", false, 3, 2, "", 32, {",1-5"}, {}},
        ReadCase{"joined bars cut short", " 1 \r\n3\r\n 8 \r\n\r\n,2-9\r\n 1 \r\n", false, 3, 1, "3", 8, {"", ",2-9"},
                 {1}},
        ReadCase{"line feeds only, joined bars sharing a line", " 2\n4\n16.5\n\n\n,3-1\n0 1\n  0\n", true, 3, 2, "4", 16,
                 {"", "", ",3-1"}, {0, 1, 0}},
        ReadCase{"joined bars after blank lines and tabs", " 1 \r\n4\r\n 64 \r\n\r\n\r\n\r\n \t\r\n1\t1\r\n", true, 3, 1,
                 "4", 64, {"", ""}, {1, 1}},
        ReadCase{"numbers with no digits read as 0", " 0 \r\n\r\n?\r\n,1-1\r\nzz\r\n", true, 3, 0, "", 0, {",1-1"}, {0}},
        ReadCase{"joined values other than 1 do not join", " 1 \r\n\r\n 64 \r\n\r\n\r\n 2 \r\n-1\r\n", true, 3, 1, "", 64,
                 {"", ""}, {0, 0}},
        ReadCase{"a bar count at the tables' last bar is read", " 2000 \r\n4\r\n 64 \r\n", false, 3, 2000, "4", 64, {}, {}}),
    [](const auto& testInfo) {
        // Turns the why text into a test name gtest accepts, so "empty file" becomes "empty_file".
        std::string name = testInfo.param.why;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// A bar count the program never writes refuses the whole map: where its bar sections end is
// not known, so none of it is trusted.
TEST(MapFile, BarCountThatIsNotAWholeNumberOfBarsInTheTablesRefusesTheMap) {
    // Each first line here is refused: it is negative, above 2000, not a whole number, has no
    // digits, is blank, or carries a plus sign. The six balance lines that follow must not be
    // kept.
    for (const std::string first : {"-3", " -5 ", " 2001 ", " 99999 ", "1e300", " 2.5 ", "x", " 12abc ", " ", "+4"}) {
        SCOPED_TRACE("first line '" + first + "'");
        std::string content = first + "\r\n4\r\n 64 \r\n";
        for (int bar = 0; bar <= 5; ++bar) content += ",1-50\r\n";
        const MapFileRead read = ParseMapFile(content);
        EXPECT_TRUE(read.barCountRefused);
        EXPECT_FALSE(read.complete);
        EXPECT_EQ(read.headerLinesRead, 0);
        // barCountLine keeps the refused line exactly as written, spaces included.
        EXPECT_EQ(read.barCountLine, first);
        EXPECT_TRUE(read.map.BalanceMap.empty());
        // A divisor of 0 shows that the third line, " 64 ", was never read.
        EXPECT_EQ(read.map.NoteDivisor, 0);
    }
    EXPECT_FALSE(ParseMapFile(" 12 \r\n").barCountRefused);
    EXPECT_FALSE(ParseMapFile("\t0\t\r\n").barCountRefused);
    EXPECT_FALSE(ParseMapFile("\r\n4\r\n").barCountRefused);  // no bar count known yet
}

TEST(MapFile, MissingFileReadsNothingAndAnythingButAFileOfAMapsSizeIsRefused) {
    TempFolder folder;
    // The padding makes the file larger than kMaxMapBytes by the length of its header.
    const std::string huge = folder.Write("huge.map", " 1 \r\n4\r\n 64 \r\n" + std::string(kMaxMapBytes, ' '));
    ASSERT_EQ(::mkfifo((folder / "pipe.map").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string problem;  // part of it; empty: none
    } cases[] = {
        {folder / "absent.map", ""},
        {folder.Path().string(), "is a folder"},
        {folder / "pipe.map", "is a pipe (FIFO)"},  // would block a reader that opened it
        {"/dev/zero", "is a character device"},     // would never end
        {huge, "more than the 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Every path yields no header lines and no bars. Only the missing file leaves problem
        // empty; each of the others names both the path and what kind of thing it is.
        const MapFileRead read = ReadMapFile(c.path);
        EXPECT_FALSE(read.complete);
        EXPECT_EQ(read.headerLinesRead, 0);
        EXPECT_TRUE(read.map.BalanceMap.empty());
        if (c.problem.empty()) {
            EXPECT_EQ(read.problem, "");
        } else {
            EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
            EXPECT_NE(read.problem.find(c.path), std::string::npos) << read.problem;
        }
    }
}

TEST(MapReport, SummaryNamesTheFileAndTheHeaderValues) {
    VoiceMap map = ThreeBarMap();
    map.LastBar = 32;
    // Numbers appear as in the file: two spaces, then " 32" with its own leading space, while "-1"
    // and "-8" have the sign in that place.
    EXPECT_EQ(MapSummaryLine(map, "C:\\p\\song.map"),
              "File map: C:\\p\\song.map   32 measures ( Number of 'time units'=4 Value-NoteDivisor= 64 )\r\n");
    map.LastBar = -1;
    map.NoteDivisor = -8;
    map.TimeUnitsPerBar = "";
    EXPECT_EQ(MapSummaryLine(map, "m"), "File map: m  -1 measures ( Number of 'time units'= Value-NoteDivisor=-8 )\r\n");
}

TEST(MapReport, ListingGivesBalanceLinesThenJoinedRuns) {
    struct Case {
        int lastBar;
        std::vector<std::uint8_t> joined;
        const char* runs;  // between the balance lines and "End map"
    };
    // A run of joined bars gets Begin at its first bar and End at its last, and a one-bar run gets
    // both at the same bar. Bars past the joined list count as unjoined, so {0,0,0,0,1,1,1} ends
    // at bar 6. A run still open at the last bar gets no End line.
    const Case cases[] = {
        {10, {0, 0, 0, 0, 1, 1, 1}, "Bar 4: Begin joining voices\r\nBar 6: End joining voices\r\n"},
        {10, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}, "Bar 8: Begin joining voices\r\n"},
        {10, {1, 0, 0, 1}, "Bar 0: Begin joining voices\r\nBar 0: End joining voices\r\n"
                           "Bar 3: Begin joining voices\r\nBar 3: End joining voices\r\n"},
        {2, {0, 0, 1, 1}, "Bar 2: Begin joining voices\r\n"},  // beyond the last bar is not scanned
        {-1, {1}, ""},
    };
    for (const Case& c : cases) {
        VoiceMap map;
        map.LastBar = c.lastBar;
        map.TimeUnitsPerBar = "4";
        map.NoteDivisor = 64;
        map.BalanceMap = {"", "", ",1-5", ""};
        map.JoinedBars = c.joined;
        // Only bar 2 has balance text. Empty entries give no line, and bar 2 is listed only when
        // the last bar reaches it.
        const std::string balance = c.lastBar >= 2 ? "Bar 2: ,1-5\r\n" : "";
        EXPECT_EQ(MapListingText(map), "Begin map...............................\r\n"
                                       "Num. 'Time units':4 / Value-NoteDivisor: 64\r\n" +
                                           balance + c.runs + "End map...............................\r\n")
            << "last bar " << c.lastBar;
    }
}

TEST(BalanceText, OneItemPerVoiceWithTheShortestPercentage) {
    struct Case {
        int first, last;
        double percentage;
        const char* items;
    };
    // Each voice from first to last gets ",voice-percent", with the percent in its shortest form
    // (15, not 15.0). First above last gives nothing, and negative voices are written as given.
    const Case cases[] = {
        {2, 4, 15, ",2-15,3-15,4-15"}, {3, 3, 12.5, ",3-12.5"}, {1, 1, 0, ",1-0"},
        {-1, 1, 100, ",-1-100,0-100,1-100"}, {5, 4, 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BalanceItems(c.first, c.last, c.percentage), c.items) << c.items;
}

}  // namespace
}  // namespace tap
