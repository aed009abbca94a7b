/*
 * Tests the map commands: reading the piece's own map on open, loading a chosen map, showing it,
 * and saving it with Save Map and Save Map As. Saving covers the user's data folder used for
 * read-only piece folders, and writes that fail. A map file is CRLF text: the bar count, the time
 * units, the note divisor, one balance line for each bar from 0 to the last, then one joined mark
 * for each of those bars. Loading publishes the balance it read, so the engine sees the same table
 * as the settings.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <ostream>

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "commands/MapMenu.h"

namespace tap {
namespace {

using test::FolderEntries;
using test::ScopedEnvironment;
using test::TempFolder;
using test::ReadWholeFile;
using test::TestProgram;
using test::WriteWholeFile;

// Ten bars: eleven balance lines (bars 0 to 10) with items in bars 5 and 10, then eleven joined
// marks setting bars 4 to 6 and 9 to 10.
constexpr const char* kSongMap =
    " 10 \r\n4\r\n 64 \r\n"
    "\r\n\r\n\r\n\r\n\r\n,2-15,3-15\r\n\r\n\r\n\r\n\r\n,1-20\r\n"
    " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n";

// The listing of kSongMap: balance lines first, then joined runs. The run from bar 9 reaches the
// last bar, so it has no End line.
constexpr const char* kSongListing =
    "Begin map...............................\r\n"
    "Num. 'Time units':4 / Value-NoteDivisor: 64\r\n"
    "Bar 5: ,2-15,3-15\r\n"
    "Bar 10: ,1-20\r\n"
    "Bar 4: Begin joining voices\r\n"
    "Bar 6: End joining voices\r\n"
    "Bar 9: Begin joining voices\r\n"
    "End map...............................\r\n";

TEST(LoadPieceMap, ReadsThePiecesOwnMapAndListsIt) {
    TempFolder folder;
    WriteWholeFile(folder / "song.map", kSongMap);
    TestProgram t;
    // The piece's map is looked for under the piece's name without extension, here song.map in the
    // same folder.
    t.p.files.FitxerNoExt = folder / "song";
    t.p.settings.BalanceMap[12] = ",1-30";  // an earlier piece's balance must not survive
    // A joined mark from before must be cleared as well.
    t.p.live.JoinedBars[1] = 1;
    t.p.live.VoiceLevel[2] = 40;
    // The listing is appended after what the report box already holds.
    t.p.form.Text2.SetText("before\r\n");

    LoadPieceMap(t.p);

    // The report gives the map's path, its bar count and the two header values, then the same
    // listing Show Map gives.
    EXPECT_EQ(t.p.form.Text2.Text(), "before\r\nFile map: " + (folder / "song.map") +
                                         "   10 measures ( Number of 'time units'=4 Value-NoteDivisor= 64 )\r\n" +
                                         kSongListing);
    EXPECT_EQ(t.p.score.LastBar, 10);
    EXPECT_EQ(t.p.settings.BalanceMap[12], "");
    EXPECT_EQ(t.p.live.JoinedBars[1].load(), 0);
    EXPECT_EQ(t.p.live.VoiceLevel[2].load(), 40);  // levels are left for the open command to reset
    // Reading the piece's own map does not set the chosen map name.
    EXPECT_TRUE(t.p.files.FitxerMap.empty());
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST(LoadPieceMap, PieceWithoutAReadableMapStartsWithAnEmptyMapQuietly) {
    TempFolder folder;
    // A map holding only its first two lines is treated like no map at all.
    WriteWholeFile(folder / "short.map", " 3 \r\n4\r\n");
    // Three pieces: one with no map file, one whose map is cut short, and an empty piece name.
    for (const std::string piece : {"new", "short", ""}) {
        SCOPED_TRACE(piece);
        TestProgram t;
        t.p.files.FitxerNoExt = piece.empty() ? "" : folder / piece;
        t.p.settings.BalanceMap[2] = ",1-30";
        t.p.live.JoinedBars[2] = 1;
        // The old balance is published first, so the test can see that the engine's copy is
        // replaced too.
        t.p.live.balance.Publish(t.p.settings.BalanceMap);

        LoadPieceMap(t.p);

        EXPECT_EQ(t.p.settings.BalanceMap[2], "");
        EXPECT_EQ(t.p.live.JoinedBars[2].load(), 0);
        EXPECT_TRUE(t.p.live.balance.Current()->bars.empty());  // the engine no longer sees the old balance
        EXPECT_EQ(t.p.form.Text2.Text(), "");
        EXPECT_TRUE(t.ui.messages.empty());
    }
}

// Three bars with balance in bars 1 and 3 and bars 2..3 joined.
void SetUpThreeBarMap(Program& p) {
    p.settings.OpenPieceKind = PieceKind::Midi;
    p.score.LastBar = 3;
    p.settings.TimeUnitsPerBar = "4";
    p.settings.NoteDivisor = 64;
    p.settings.BalanceMap[1] = ",2-15,3-15,4-15";
    p.settings.BalanceMap[3] = ",1-12.5";
    p.live.JoinedBars[2] = 1;
    p.live.JoinedBars[3] = 1;
}

TEST(CurrentVoiceMap, TakesTheSettingsOfTheBarsUpToTheLast) {
    TestProgram t;
    SetUpThreeBarMap(t.p);
    t.p.settings.BalanceMap[4] = ",9-9";  // past the last bar: not part of the map
    t.p.live.JoinedBars[4] = 1;
    // Three bars give four balance lines and four joined marks, for bars 0 to 3.
    EXPECT_EQ(MapFileText(CurrentVoiceMap(t.p)),
              " 3 \r\n4\r\n 64 \r\n"
              "\r\n,2-15,3-15,4-15\r\n\r\n,1-12.5\r\n"
              " 0 \r\n 0 \r\n 1 \r\n 1 \r\n");

    t.p.score.LastBar = 2500;  // as a map from outside may leave it
    const VoiceMap big = CurrentVoiceMap(t.p);
    EXPECT_EQ(big.LastBar, 2500);
    // The tables stop at bar 2000, so a larger count gives 2001 entries while LastBar keeps its
    // value.
    EXPECT_EQ(big.BalanceMap.size(), 2001u);
    EXPECT_EQ(big.JoinedBars.size(), 2001u);
    t.p.score.LastBar = -2;
    // A negative count gives no bars at all.
    EXPECT_TRUE(CurrentVoiceMap(t.p).BalanceMap.empty());
}

TEST(CurrentVoiceMap, BarCountIsUnknownOnlyWhileNoPieceOrMapGaveOne) {
    TestProgram t;
    // With no piece open and no map read, the count line is empty and only bar 0 follows: one
    // empty balance line and one joined mark of 0.
    EXPECT_EQ(MapFileText(CurrentVoiceMap(t.p)), "\r\n4\r\n 64 \r\n\r\n 0 \r\n");
    for (const PieceKind kind : {PieceKind::Midi, PieceKind::MidiXml, PieceKind::MusicXml}) {
        TestProgram opened;
        opened.p.settings.OpenPieceKind = kind;
        // Once any kind of piece is open, the count is written as 0.
        EXPECT_EQ(MapFileText(CurrentVoiceMap(opened.p)).substr(0, 5), " 0 \r\n");
    }
    t.p.score.LastBar = -2;
    // A negative count is written as it is, with no bar lines after the header.
    EXPECT_EQ(MapFileText(CurrentVoiceMap(t.p)), "-2 \r\n4\r\n 64 \r\n");
}

TEST(MapSaving, SavedMapLoadsBackIntoTheSameSettingsAndTheEngineSeesIt) {
    TempFolder folder;
    TestProgram writer;
    SetUpThreeBarMap(writer.p);
    // An empty time units text and a divisor other than 64 must both survive the round trip.
    writer.p.settings.TimeUnitsPerBar = "";
    writer.p.settings.NoteDivisor = 32;
    writer.p.files.FitxerNoExt = folder / "song";
    mapSaveItem_Click(writer.p);
    EXPECT_TRUE(writer.ui.messages.empty());

    TestProgram reader;
    // The reader starts from other values, so what it ends with must come from the file.
    reader.p.settings.TimeUnitsPerBar = "junk";
    // fileAnswers is what the file dialog returns when asked.
    reader.ui.fileAnswers = {folder / "song.map"};
    mapLoadItem_Click(reader.p);
    EXPECT_EQ(reader.p.score.LastBar, 3);
    EXPECT_EQ(reader.p.settings.TimeUnitsPerBar, "");
    EXPECT_EQ(reader.p.settings.NoteDivisor, 32);
    // Bar 4 lies past the last bar and must match, empty, on both sides.
    for (std::size_t bar = 0; bar <= 4; ++bar) {
        EXPECT_EQ(reader.p.settings.BalanceMap[bar], writer.p.settings.BalanceMap[bar]) << "bar " << bar;
        EXPECT_EQ(reader.p.live.JoinedBars[bar].load(), writer.p.live.JoinedBars[bar].load()) << "bar " << bar;
    }
    // The engine sees the balance that was read, not the empty state the load started from.
    const BalanceLevels* levels = reader.p.live.balance.Current();
    // The published table must hold bar 1's three items and bar 3's one.
    ASSERT_GT(levels->bars.size(), 3u);
    EXPECT_EQ(levels->bars[1].size(), 3u);
    EXPECT_EQ(levels->bars[3].size(), 1u);
}

TEST(MapSaving, APieceInAReadOnlyFolderKeepsItsMapInTheUsersDataFolderWhereTheNextOpenFindsIt) {
    TempFolder folder;
    ScopedEnvironment environment;
    // XDG_DATA_HOME points the user data folder into the test folder.
    environment.Set("XDG_DATA_HOME", folder / "data");
    const std::string media = folder / "media";
    // Any path that begins with the media folder counts as read-only.
    auto readOnly = [media](const std::string& at) { return at.rfind(media, 0) == 0; };
    // Two pieces of one name in different folders, each with its own minimum note value.
    const std::pair<const char*, std::int64_t> pieces[] = {{"media/a/song", 32}, {"media/b/song", 16}};
    std::vector<std::string> saved;
    for (const auto& [piece, divisor] : pieces) {
        SCOPED_TRACE(piece);
        TestProgram writer;
        writer.p.folderIsReadOnly = readOnly;
        SetUpThreeBarMap(writer.p);
        writer.p.settings.NoteDivisor = divisor;
        writer.p.files.FitxerNoExt = folder / piece;
        mapSaveItem_Click(writer.p);
        EXPECT_TRUE(writer.ui.messages.empty());
        // The map goes to tapaccordo/maps in the data folder, and nothing is written beside the
        // piece.
        EXPECT_EQ(std::filesystem::path(writer.p.files.FitxerMap).parent_path(),
                  std::filesystem::path(folder / "data/tapaccordo/maps"));
        EXPECT_FALSE(std::filesystem::exists(folder / piece + ".map"));
        saved.push_back(writer.p.files.FitxerMap);
    }
    // Two pieces of the same name still get different map files there.
    EXPECT_NE(saved[0], saved[1]);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        TestProgram reader;
        reader.p.folderIsReadOnly = readOnly;
        reader.p.files.FitxerNoExt = folder / pieces[i].first;
        LoadPieceMap(reader.p);
        // Each reader opens one piece path and must get the divisor saved for that piece, not the
        // other one.
        EXPECT_EQ(reader.p.settings.NoteDivisor, pieces[i].second);
        EXPECT_EQ(reader.p.settings.BalanceMap[3], ",1-12.5");
        // The report starts with the path of the map that was read.
        EXPECT_EQ(reader.p.form.Text2.Text().rfind("File map: " + saved[i] + " ", 0), 0u) << reader.p.form.Text2.Text();
    }
    // A map shipped beside a read-only piece is read until the player saves one of their own;
    // once the folder can be written, the map beside the piece is the one read.
    folder.Write("media/a/song.map", kSongMap);
    folder.Write("media/c/song.map", kSongMap);
    const struct {
        const char* piece;
        bool readOnly;
        int lastBar;
    } reads[] = {{"media/a/song", true, 3}, {"media/c/song", true, 10}, {"media/a/song", false, 10}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.piece);
        TestProgram reader;
        if (r.readOnly) reader.p.folderIsReadOnly = readOnly;
        reader.p.files.FitxerNoExt = folder / r.piece;
        LoadPieceMap(reader.p);
        EXPECT_EQ(reader.p.score.LastBar, r.lastBar);
    }
}

TEST(MapSaving, AUserDataFolderThatCannotBeMadeIsToldAndNothingIsWritten) {
    TempFolder folder;
    ScopedEnvironment environment;
    // A plain file sits where the data folder must go, so the maps folder cannot be made.
    WriteWholeFile(folder / "data", "a file where the data folder would be");
    environment.Set("XDG_DATA_HOME", folder / "data");
    TestProgram t;
    t.p.folderIsReadOnly = [](const std::string&) { return true; };
    SetUpThreeBarMap(t.p);
    t.p.files.FitxerNoExt = folder / "song";
    mapSaveItem_Click(t.p);
    // The one message names the folder, the system's reason and that nothing was saved.
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>{"The folder " + folder / "data/tapaccordo" +
                                                       " cannot be made: Not a directory. The map was not saved."}));
    // Only the blocking file remains in the test folder.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"data"});
}

// A map that runs out part way: what was read before stays in the settings, what was not keeps
// the marks set before, and nothing is reported.
struct ShortMapCase {
    const char* why;
    std::string content;
    int lastBar;
    std::string timeUnits;
    std::int64_t noteDivisor;
    std::vector<std::pair<int, std::string>> balance;
    std::vector<std::pair<int, int>> joined;
};

// Prints a case as its why text in test output.
void PrintTo(const ShortMapCase& c, std::ostream* os) { *os << c.why; }

class ShortMapLoading : public ::testing::TestWithParam<ShortMapCase> {};

TEST_P(ShortMapLoading, KeepsWhatWasReadAndSaysNothing) {
    const ShortMapCase& c = GetParam();
    TempFolder folder;
    WriteWholeFile(folder / "x.map", c.content);
    TestProgram t;
    // These marks must survive for every header value the short file does not reach.
    t.p.score.LastBar = 77;
    t.p.settings.TimeUnitsPerBar = "mark";
    t.p.settings.NoteDivisor = 77;
    t.ui.fileAnswers = {folder / "x.map"};

    mapLoadItem_Click(t.p);

    EXPECT_EQ(t.p.score.LastBar, c.lastBar);
    EXPECT_EQ(t.p.settings.TimeUnitsPerBar, c.timeUnits);
    EXPECT_EQ(t.p.settings.NoteDivisor, c.noteDivisor);
    for (const auto& [bar, text] : c.balance) {
        EXPECT_EQ(t.p.settings.BalanceMap[bar], text) << "bar " << bar;
        // The published table must agree with each bar's text even when the file ends early.
        const BalanceLevels* levels = t.p.live.balance.Current();
        const auto published = static_cast<std::size_t>(bar) < levels->bars.size() ? levels->bars[bar].size() : 0u;
        EXPECT_EQ(published, DecodeBalanceText(text).size()) << "bar " << bar;
    }
    for (const auto& [bar, value] : c.joined) EXPECT_EQ(t.p.live.JoinedBars[bar].load(), value) << "bar " << bar;
    EXPECT_EQ(t.p.form.Text2.Text(), "");
    EXPECT_TRUE(t.ui.messages.empty());
}

// OnlyTheBarCount sets the count and keeps the other marks. BalanceCutShort reads empty time
// units, divisor 32 and bar 0's balance, leaving bar 1 empty. JoinedBarsCutShort reads both
// balance lines and bar 0's joined mark, and bar 1 stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortMapLoading,
    ::testing::Values(
        ShortMapCase{"EmptyFile", "", 77, "mark", 77, {}, {}},
        ShortMapCase{"OnlyTheBarCount", " 2 \r\n", 2, "mark", 77, {}, {}},
        ShortMapCase{"BalanceCutShort", " 2 \r\n\r\n 32 \r\n,1-5\r\n", 2, "", 32, {{0, ",1-5"}, {1, ""}}, {}},
        ShortMapCase{"JoinedBarsCutShort", " 1 \r\n3\r\n 8 \r\n\r\n,2-9\r\n 1 \r\n", 1, "3", 8, {{0, ""}, {1, ",2-9"}},
                     {{0, 1}, {1, 0}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.why); });

// A map from outside with a bar count outside the tables, or not a count at all, is refused
// with one message: "Go to bar" goes on with the piece's own bar count.
TEST(LoadMap, BarCountOutsideTheTablesIsRefusedWithOneMessageAndThePieceKeepsItsOwn) {
    TempFolder folder;
    // Counts above 2000, below 0, or not a whole number are all refused.
    for (const std::string first : {" 2500 ", " -5 ", " 99999 ", "1e300", " 3.5 "}) {
        SCOPED_TRACE(first);
        std::string content = first + "\r\n4\r\n 64 \r\n";
        // Twenty-one balance lines follow, so a refusal cannot come from a short file.
        for (int bar = 0; bar <= 20; ++bar) content += ",1-50\r\n";
        WriteWholeFile(folder / "big.map", content);
        TestProgram t;
        t.p.score.LastBar = 7;
        t.p.settings.TimeUnitsPerBar = "mark";
        t.p.settings.NoteDivisor = 32;
        t.ui.fileAnswers = {folder / "big.map"};
        mapLoadItem_Click(t.p);
        EXPECT_EQ(t.p.score.LastBar, 7);
        EXPECT_EQ(t.p.settings.TimeUnitsPerBar, "mark");
        EXPECT_EQ(t.p.settings.NoteDivisor, 32);
        // Bar 0's balance line is not read after the count is refused.
        EXPECT_EQ(t.p.settings.BalanceMap[0], "");
        ASSERT_EQ(t.ui.messages.size(), 1u);
        // The message quotes the first line exactly as it stands in the file, spaces included.
        EXPECT_EQ(t.ui.messages[0], "The map file " + folder / "big.map" + " is not used: its first line \"" + first +
                                        "\" is not a bar count from 0 to 2000.");
        EXPECT_EQ(t.p.form.Text2.Text(), "");
    }
}

TEST(ShowMap, JoinedRunsAreListedAfterAllBalanceLines) {
    struct Case {
        int lastBar;
        std::vector<int> joined;
        const char* listing;  // between the header lines and "End map"
    };
    // Runs are listed after every balance line, and a run reaching the last bar has no End line. A
    // lone joined bar gets both lines at its own number. Marks past the last bar are not scanned,
    // and a negative last bar lists nothing.
    const Case cases[] = {
        {10, {4, 5, 6}, "Bar 4: Begin joining voices\r\nBar 6: End joining voices\r\n"},
        {10, {8, 9, 10}, "Bar 8: Begin joining voices\r\n"},
        {10, {0, 3}, "Bar 0: Begin joining voices\r\nBar 0: End joining voices\r\n"
                     "Bar 3: Begin joining voices\r\nBar 3: End joining voices\r\n"},
        {2, {2, 3}, "Bar 2: Begin joining voices\r\n"},  // beyond the last bar is not scanned
        {-1, {0}, ""},
    };
    for (const Case& c : cases) {
        TestProgram t;
        t.p.score.LastBar = c.lastBar;
        t.p.settings.BalanceMap[2] = ",1-5";
        for (int bar : c.joined) t.p.live.JoinedBars[static_cast<std::size_t>(bar)] = 1;
        mapShowItem_Click(t.p);
        // The bar 2 balance line appears only when bar 2 is within the last bar.
        const std::string balance = c.lastBar >= 2 ? "Bar 2: ,1-5\r\n" : "";
        EXPECT_EQ(t.p.form.Text2.Text(), "Begin map...............................\r\n"
                                         "Num. 'Time units':4 / Value-NoteDivisor: 64\r\n" +
                                             balance + c.listing + "End map...............................\r\n")
            << "last bar " << c.lastBar;
    }
}

// A chosen map replaces the balance and joined marks and resets the levels to 0. LoadPieceMap
// leaves the levels alone.
TEST(LoadMap, ReplacesBalanceJoinedBarsAndLevelsWithTheChosenMap) {
    TempFolder folder;
    WriteWholeFile(folder / "other.map", kSongMap);
    TestProgram t;
    t.p.score.LastBar = 3;
    t.p.settings.BalanceMap[1] = ",1-30";
    t.p.live.JoinedBars[1] = 1;
    t.p.live.VoiceLevel[2] = 40;
    t.ui.fileAnswers = {folder / "other.map"};

    mapLoadItem_Click(t.p);

    // The file dialog is offered only the map filter.
    ASSERT_EQ(t.ui.fileFilters, std::vector<std::string>{"*.map"});
    EXPECT_EQ(t.p.files.FitxerMap, folder / "other.map");
    EXPECT_EQ(t.p.score.LastBar, 10);
    EXPECT_EQ(t.p.settings.BalanceMap[1], "");
    EXPECT_EQ(t.p.settings.BalanceMap[5], ",2-15,3-15");
    EXPECT_EQ(t.p.live.JoinedBars[1].load(), 0);
    EXPECT_EQ(t.p.live.JoinedBars[4].load(), 1);
    EXPECT_EQ(t.p.live.VoiceLevel[2].load(), 0);
    EXPECT_EQ(t.p.form.Text2.Text().rfind("File map: " + (folder / "other.map") + "   10 measures", 0), 0u);
}

// Cancelling the dialog clears the map name but leaves balance, levels and the report as they
// were.
TEST(LoadMap, CancelledDialogOnlyForgetsTheMapName) {
    TestProgram t;
    t.p.files.FitxerMap = "/somewhere/old.map";
    t.p.settings.BalanceMap[1] = ",1-30";
    t.p.live.VoiceLevel[2] = 40;
    mapLoadItem_Click(t.p);
    EXPECT_EQ(t.p.files.FitxerMap, "");
    EXPECT_EQ(t.p.settings.BalanceMap[1], ",1-30");
    EXPECT_EQ(t.p.live.VoiceLevel[2].load(), 40);
    EXPECT_EQ(t.p.form.Text2.Text(), "");
}

// Where Save Map and Save Map As put the map, from the names known before the command.
struct SaveCase {
    const char* why;
    void (*command)(Program&);
    std::string pieceNoExt;    // relative to the test folder; empty = no piece open
    std::string mapName;       // FitxerMap before, relative to the folder ("" none, ".map" as a cancel leaves it)
    std::string dialogAnswer;  // relative to the folder; empty = cancelled
    bool dialogShown;
    std::string written;  // file expected in the folder; empty = nothing written
};

class MapSaving : public ::testing::TestWithParam<SaveCase> {};

TEST_P(MapSaving, WritesWhereThePlayerExpects) {
    const SaveCase& c = GetParam();
    TempFolder folder;
    // An empty name and the bare ".map" a cancel leaves stay as they are; any other name is placed
    // in the test folder.
    const auto inFolder = [&](const std::string& name) {
        return name.empty() || name == ".map" ? name : folder / name;
    };
    TestProgram t;
    t.p.score.LastBar = 3;
    t.p.settings.BalanceMap[2] = ",1-5";
    t.p.files.FitxerNoExt = inFolder(c.pieceNoExt);
    t.p.files.FitxerMap = inFolder(c.mapName);
    // A queued answer is the file chosen; with none queued, the dialog is cancelled.
    if (!c.dialogAnswer.empty()) t.ui.fileAnswers = {folder / c.dialogAnswer};

    c.command(t.p);

    // fileFilters is filled only when a file dialog was shown.
    EXPECT_EQ(!t.ui.fileFilters.empty(), c.dialogShown);
    if (c.dialogShown) {
        EXPECT_EQ(t.ui.fileFilters[0], "Metafiles *.map");
    }
    const std::vector<std::string> expected = c.written.empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{c.written};
    // Exactly the expected file is left in the folder, or nothing.
    EXPECT_EQ(FolderEntries(folder.Path()), expected);
    if (!c.written.empty()) {
        EXPECT_EQ(t.p.files.FitxerMap, folder / c.written);
        // The written file holds the same text MapFileText gives for the current map.
        EXPECT_EQ(ReadWholeFile(folder / c.written), MapFileText(CurrentVoiceMap(t.p)));
    }
    EXPECT_TRUE(t.ui.messages.empty());
}

// With a piece open, Save always writes beside the piece. With none, Save reuses a loaded map's
// name and asks when the name is empty or just ".map". Save As adds the extension even to a name
// that already ends in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapSaving,
    ::testing::Values(
        SaveCase{"SaveWithPieceIgnoresEarlierSaveAsName", &mapSaveItem_Click, "piece", "chosen.map", "", false,
                 "piece.map"},
        SaveCase{"SaveWithPieceAndNoName", &mapSaveItem_Click, "piece", "", "", false, "piece.map"},
        SaveCase{"SaveWithoutPieceAsks", &mapSaveItem_Click, "", "", "mine", true, "mine.map"},
        SaveCase{"SaveWithoutPieceCancelled", &mapSaveItem_Click, "", "", "", true, ""},
        SaveCase{"SaveWithoutPieceAfterCancelledSaveAsAsks", &mapSaveItem_Click, "", ".map", "again", true,
                 "again.map"},
        SaveCase{"SaveWithoutPieceKeepsTheLoadedMapsName", &mapSaveItem_Click, "", "loaded.map", "", false,
                 "loaded.map"},
        SaveCase{"SaveAsAlwaysAppendsTheExtension", &mapSaveasItem_Click, "piece", "", "song.map", true,
                 "song.map.map"},
        SaveCase{"SaveAsCancelled", &mapSaveasItem_Click, "piece", "", "", true, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.why); });

TEST(MapSaving, CancelledSaveAsLeavesNoUsableName) {
    TestProgram t;
    t.p.files.FitxerMap = "/somewhere/old.map";
    mapSaveasItem_Click(t.p);
    // A cancelled Save As leaves just ".map", which makes a later Save without a piece ask again.
    EXPECT_EQ(t.p.files.FitxerMap, ".map");
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST(MapSaving, MapThatCannotBeCreatedGivesAMessageAndWritesNothing) {
    TempFolder folder;
    // Four unwritable map places: the folder is a plain file, the folder is missing, a folder
    // already has the map's name, and a named pipe has it.
    WriteWholeFile(folder / "plain", "not a folder");
    std::filesystem::create_directory(folder.Path() / "taken.map");
    ASSERT_EQ(::mkfifo((folder / "pipe.map").c_str(), 0600), 0);
    for (const std::string piece : {"plain/song", "missing/song", "taken", "pipe"}) {
        SCOPED_TRACE(piece);
        TestProgram t;
        t.p.files.FitxerNoExt = folder / piece;
        mapSaveItem_Click(t.p);
        ASSERT_EQ(t.ui.messages.size(), 1u);
        // The message names the map path that could not be written.
        EXPECT_NE(t.ui.messages[0].find(folder / (piece + ".map")), std::string::npos);
        EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"pipe.map", "plain", "taken.map"}));
        // The folder and the pipe at the map's place are left as they were.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "taken.map"));
        EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "pipe.map"));
    }
}

// The file size limit makes the system refuse writes past a few bytes, as a full disk would.
class FileSizeLimit {
public:
    // Lowers the soft file size limit and ignores SIGXFSZ, so an oversized write fails with an
    // error instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit changes; the hard limit stays as it was.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the old limit, then the old signal handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the saved limit and handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(MapSaving, WriteFailingHalfWayKeepsTheOldMapWhole) {
    TempFolder folder;
    WriteWholeFile(folder / "song.map", kSongMap);
    TestProgram t;
    t.p.files.FitxerNoExt = folder / "song";
    t.p.score.LastBar = 2000;  // a map of some 20 kB
    t.p.settings.BalanceMap[1500] = ",1-5";
    {
        // The limit is lifted when this block ends, before the checks and the second save.
        FileSizeLimit limit(4096);
        mapSaveItem_Click(t.p);
    }
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find(folder / "song.map"), std::string::npos);
    // The old map is still whole, and no other file is left in the folder.
    EXPECT_EQ(ReadWholeFile(folder / "song.map"), kSongMap);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"song.map"});

    mapSaveItem_Click(t.p);  // with room again the same save goes through
    // The successful save adds no message.
    EXPECT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(ReadWholeFile(folder / "song.map"), MapFileText(CurrentVoiceMap(t.p)));
}

TEST(MapSaving, ALinkAtTheMapsPlaceIsReplacedAndTheFileItNamesIsLeftAlone) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "maps");
    WriteWholeFile(folder / "maps/song.map", kSongMap);
    // song.map beside the piece is a symbolic link to a map in another folder.
    std::filesystem::create_symlink(folder.Path() / "maps/song.map", folder.Path() / "song.map");
    TestProgram t;
    t.p.files.FitxerNoExt = folder / "song";
    mapSaveItem_Click(t.p);
    // After the save, song.map is a regular file with the new map, and the link's target keeps its
    // old text.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Path() / "song.map"));
    EXPECT_EQ(ReadWholeFile(folder / "song.map"), MapFileText(CurrentVoiceMap(t.p)));
    EXPECT_EQ(ReadWholeFile(folder / "maps/song.map"), kSongMap) << "never written through the link";
    EXPECT_TRUE(t.ui.messages.empty());
}

}  // namespace
}  // namespace tap
