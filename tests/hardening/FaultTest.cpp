// Faults from outside: a piece folder the player may not write, a map that leads to a full
// device, a disk that fills up, and a converter that dies while it writes. Each keeps what the
// player had, says what went wrong, and leaves nothing half written that a reader would take.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "MidiXmlPiece.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "import/midixml/Converter.h"
#include "commands/OpenMidiCommands.h"
#include "commands/MapMenu.h"
#include "files/DerivedFilePlaces.h"
#include "voices/map/MapFile.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOldMap = " 2 \r\n4\r\n 64 \r\n\r\n,1-50\r\n\r\n 0 \r\n 1 \r\n 0 \r\n";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A program whose piece lies in folder: its map is folder/song.map, and it holds more than the
// old map does, so a save has something to write.
void PrepareSave(TestProgram& t, const std::string& folder) {
    t.p.files.FitxerNoExt = folder + "/song";
    t.p.score.LastBar = 2000;
    for (int bar = 0; bar <= 2000; bar += 7) t.p.settings.BalanceMap[static_cast<std::size_t>(bar)] = ",1-40,2-60";
}

bool ToldCouldNotWrite(const TestProgram& t, const std::string& mapPath) {
    return t.ui.messages.size() == 1 && t.ui.messages[0].find(mapPath) != std::string::npos &&
           t.ui.messages[0].find("could not be written") != std::string::npos &&
           t.ui.messages[0].find("The map on disk was not changed.") != std::string::npos;
}

// The piece's folder is read-only for the player: the map beside it stays as it was, and the
// new one goes to the player's data folder, or, when that cannot be made, the player is told.
TEST(MapSaveFaults, AFolderThePlayerMayNotWriteKeepsTheOldMapAndTheNewOneGoesToTheDataFolder) {
    TempFolder folder;
    TempFolder home;
    const std::string map = folder / "song.map";
    std::ofstream(map, std::ios::binary) << kOldMap;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    ASSERT_EQ(::chmod(home.Path().c_str(), 0777), 0);
    const struct {
        const char* name;
        std::string dataFolder;
        bool saved;
    } cases[] = {
        {"a data folder the player can make", home / "data", true},
        {"a data folder that cannot be made", folder / "data", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string savedMap = c.dataFolder + "/tapaccordo/maps/" + NameForFolder(folder.Path().string() + "/", "song.map");
        // The save runs in a child so that, when the tests run as root, it can give up root's
        // right to write anywhere and meet the folder's permissions as a player would.
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
                ::setenv("XDG_DATA_HOME", c.dataFolder.c_str(), 1);
                TestProgram t;
                PrepareSave(t, folder.Path().string());
                mapSaveItem_Click(t.p);
                for (const auto& message : t.ui.messages) std::fprintf(stderr, "message: %s\n", message.c_str());
                const bool told = t.ui.messages.size() == 1 &&
                                  t.ui.messages[0] == "The folder " + c.dataFolder +
                                                          " cannot be made: Permission denied. The map was not saved.";
                const bool written = t.ui.messages.empty() && t.p.files.FitxerMap == savedMap &&
                                     ReadAll(savedMap) == MapFileText(CurrentVoiceMap(t.p));
                std::_Exit((c.saved ? written : told) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(ReadAll(map), kOldMap);
        EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"song.map"});
    }
    ::chmod(folder.Path().c_str(), 0755);
}

TEST(MapSaveFaults, ALinkToTheFullDeviceIsReplacedByTheMapAndTheDeviceIsLeftAlone) {
    struct stat device {};
    if (::stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode)) GTEST_SKIP() << "no /dev/full here";
    TempFolder folder;
    const std::string map = folder / "song.map";
    fs::create_symlink("/dev/full", map);
    const std::set<std::string> devBefore = Entries("/dev");

    TestProgram t;
    PrepareSave(t, folder.Path().string());
    mapSaveItem_Click(t.p);

    EXPECT_TRUE(t.ui.messages.empty()) << ::testing::PrintToString(t.ui.messages);
    EXPECT_FALSE(fs::is_symlink(map)) << "the map is never written through a link";
    EXPECT_EQ(ReadWholeFile(map), MapFileText(CurrentVoiceMap(t.p)));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"song.map"});
    EXPECT_EQ(Entries("/dev"), devBefore);
}

// A file system of a few pages mounted in the test's folder, for a disk that really fills up.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directory(at_);
        mounted_ = ::mount("tapaccordo-test", at_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
        error_ = errno;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    int Error() const { return error_; }

private:
    fs::path at_;
    bool mounted_ = false;
    int error_ = 0;
};

TEST(MapSaveFaults, ADiskThatFillsUpDuringTheSaveKeepsTheOldMapWhole) {
    TempFolder folder;
    SmallDisk disk(folder.Path() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here (errno " << disk.Error() << ")";
    const std::string map = (folder.Path() / "disk" / "song.map").string();
    std::ofstream(map, std::ios::binary) << kOldMap;
    {
        // Fill what is left; the last write is refused for want of room.
        std::ofstream filler(folder.Path() / "disk" / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        for (int i = 0; i < 1024 && filler.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) filler.flush();
    }

    TestProgram t;
    PrepareSave(t, (folder.Path() / "disk").string());
    mapSaveItem_Click(t.p);

    EXPECT_TRUE(ToldCouldNotWrite(t, map)) << ::testing::PrintToString(t.ui.messages);
    EXPECT_EQ(ReadAll(map), kOldMap);
    EXPECT_GT(MapFileText(CurrentVoiceMap(t.p)).size(), 10000u);  // far more than the room left
    EXPECT_EQ(Entries(folder.Path() / "disk"), (std::set<std::string>{"filler", "song.map"}));

    // Once there is room again the same save goes through.
    fs::remove(folder.Path() / "disk" / "filler");
    t.ui.messages.clear();
    mapSaveItem_Click(t.p);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_TRUE(ReadAll(map) == MapFileText(CurrentVoiceMap(t.p))) << "the map on the freed disk is not the one saved";
}

// A MIDI file of 20000 short notes: its MidiXML text is some megabytes long.
std::string LongMidiFile() {
    auto be32 = [](std::uint32_t v) { return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)}; };
    std::string track;
    for (int i = 0; i < 20000; ++i) {
        const char note = static_cast<char>(48 + i % 36);
        track += std::string{'\x00', '\x90', note, '\x40', '\x10', '\x80', note, '\x00'};
    }
    track += std::string("\x00\xFF\x2F\x00", 4);
    return std::string("MThd", 4) + be32(6) + std::string("\x00\x00\x00\x01\x00\x60", 6) + "MTrk" +
           be32(static_cast<std::uint32_t>(track.size())) + track;
}

TEST(ConverterFaults, AConverterThatDiesWhileWritingLeavesNoFileTheReaderWouldTake) {
    const std::string korvexal = FindConverter();
    if (korvexal.empty()) GTEST_SKIP() << "korvexal is not built";
    TempFolder folder;
    const std::string midi = folder.Write("piece.mid", LongMidiFile());
    // What an earlier conversion left: it must not be taken for this one's output, nor lost.
    const std::string earlier = MidiXmlText(96, {TrackText().On(0, 60).Off(96, 60)});
    folder.Write("piece.midxml", earlier);
    // The file size limit kills the converter with SIGXFSZ once its output passes 32 kB.
    const std::string standIn = folder.Write("dying-korvexal", "#!/bin/sh\nulimit -f 64\nexec \"" + korvexal + "\" \"$@\"\n");
    ::chmod(standIn.c_str(), 0755);
    const std::string converterPath = std::string(standIn);

    TestProgram t;
    t.p.converterPath = converterPath;
    t.ui.fileAnswers.push_back(midi);
    mnuOpenItem2_Click(t.p);

    ASSERT_EQ(t.ui.messages.size(), 1u) << ::testing::PrintToString(t.ui.messages);
    EXPECT_NE(t.ui.messages[0].find("korvexal"), std::string::npos) << t.ui.messages[0];
    EXPECT_EQ(ReadAll(folder / "piece.midxml"), earlier) << "replaced only by a complete conversion";
    for (const auto& name : Entries(folder.Path())) {
        // Whatever the dead converter left behind carries a hidden name no open command looks for.
        if (name.rfind(".piece.midxml.", 0) == 0) continue;
        EXPECT_TRUE(name == "piece.mid" || name == "piece.midxml" || name == "dying-korvexal") << name;
    }
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], 0);
    EXPECT_EQ(t.p.score.LastBar, 0);
    EXPECT_EQ(CheckScoreInvariants(t.p.score), std::vector<std::string>{});
}

// A converter that never ends: the person is asked to wait a bounded number of times, then
// the run is ended with one message, and nothing is left running or opened.
TEST(ConverterFaults, AConverterThatNeverEndsIsStoppedAfterABoundedWait) {
    TempFolder folder;
    const std::string midi = folder.Write("piece.mid", LongMidiFile());
    const std::string standIn = folder.Write("stuck-korvexal", "#!/bin/sh\nexec sleep 600\n");
    ::chmod(standIn.c_str(), 0755);
    TestProgram t;
    t.p.converterPath = standIn;
    t.p.converterPatience = std::chrono::milliseconds(5);
    t.ui.fileAnswers.push_back(midi);

    EXPECT_FALSE(mnuOpenItem2_Click(t.p));

    ASSERT_EQ(t.ui.messages.size(), static_cast<std::size_t>(kConverterPauseRounds) + 1);
    for (int i = 0; i < kConverterPauseRounds; ++i) EXPECT_EQ(t.ui.messages[static_cast<std::size_t>(i)], kPauseMessage);
    EXPECT_EQ(t.ui.messages.back(), "The converter korvexal did not finish " + midi + " after " +
                                        std::to_string(kConverterPauseRounds) + " pauses: it was stopped.");
    EXPECT_FALSE(fs::exists(folder / "piece.midxml"));
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], 0);
}

// The window's open commands themselves, not only the command-line tool, refuse a piece that
// would block or never end, before the converter or a reader opens it; an earlier MidiXML beside
// the refused MIDI file is left alone.
TEST(OpenCommandFaults, APipeADeviceOrAFolderAsThePieceIsRefusedWithItsPathAndWhy) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.mid").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe2.midxml").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero.midxml");
    fs::create_symlink("/dev/urandom", folder / "noise.mid");
    fs::create_directory(folder / "folder.midxml");
    const std::string earlier = folder.Write("pipe.midxml", MidiXmlText(96, {TrackText().On(0, 60).Off(96, 60)}));
    const struct {
        std::string path;
        bool (*open)(Program&, const std::string&);
        std::string why;
    } cases[] = {
        {folder / "pipe.mid", &OpenMidiFile, "is a pipe (FIFO), not a regular file"},
        {folder / "pipe2.midxml", &OpenMidiXmlFile, "is a pipe (FIFO), not a regular file"},
        {folder / "zero.midxml", &OpenMidiXmlFile, "is a character device, not a regular file"},
        {folder / "noise.mid", &OpenMidiFile, "is a character device, not a regular file"},
        {folder / "folder.midxml", &OpenMidiXmlFile, "is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TestProgram t;
        EXPECT_FALSE(c.open(t.p, c.path));
        ASSERT_EQ(t.ui.messages.size(), 1u) << ::testing::PrintToString(t.ui.messages);
        EXPECT_NE(t.ui.messages[0].find(c.path + " " + c.why), std::string::npos) << t.ui.messages[0];
        EXPECT_EQ(t.p.score.SlotCount[kRightHand], 0);
    }
    EXPECT_EQ(ReadAll(earlier), MidiXmlText(96, {TrackText().On(0, 60).Off(96, 60)}));

    // Reading the piece again finds a pipe where the MidiXML was: refused, never opened.
    TestProgram t;
    t.p.files.FitxerMidxml = folder / "pipe2.midxml";
    EXPECT_FALSE(ImportMidiXml(t.p));
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find("is a pipe (FIFO)"), std::string::npos);
}

}  // namespace
}  // namespace tap::test
