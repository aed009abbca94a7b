// Writing a file whole or not at all, whatever stands at the target's place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempFolder.h"
#include "files/AtomicFile.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;

// The old content is longer than the new, so a write that only overwrote in place would leave its
// tail behind.
TEST(AtomicFile, ReplacesAnExistingFileKeepingItsPermissionsAndLeavesNothingElseBehind) {
    TempFolder folder;
    const std::string path = folder.Write("take.mid", "an older, longer take that must not survive in part");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    AtomicWriteError error;
    ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error.reason;
    EXPECT_EQ(ReadWholeFile(path), "new");
    // Only the permission bits are compared; the old file's 0640 must carry over to the
    // replacement.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    // Only the target is left in the folder, with no temporary file beside it.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"take.mid"});
}

TEST(AtomicFile, ANewFileGetsTheUsualPermissions) {
    TempFolder folder;
    // With umask 022, a new file's 0666 becomes 0644. The old mask is restored before any
    // assertion, so a failing check cannot leave it changed.
    const mode_t old = ::umask(022);
    AtomicWriteError error;
    const bool written = WriteFileAtomically(folder / "new.map", "x", error);
    ::umask(old);
    ASSERT_TRUE(written) << error.reason;
    EXPECT_EQ(fs::status(folder / "new.map").permissions() & fs::perms::all, fs::perms(0644));
}

TEST(AtomicFile, ALinkAtTheTargetsPlaceIsReplacedAndWhatItNamesIsLeftAlone) {
    TempFolder folder;
    const std::string own = folder.Write("own/notes.txt", "the player's own file");
    fs::create_symlink(own, folder / "song.map");
    AtomicWriteError error;
    ASSERT_TRUE(WriteFileAtomically(folder / "song.map", "map", error)) << error.reason;
    // The link itself is replaced by a regular file, while the file it pointed to keeps its text.
    EXPECT_FALSE(fs::is_symlink(folder / "song.map"));
    EXPECT_EQ(ReadWholeFile(folder / "song.map"), "map");
    EXPECT_EQ(ReadWholeFile(own), "the player's own file");
}

// make builds the obstacle at the path, step is the stage the error must report, and left is the
// type that must remain there.
struct RefusalCase {
    const char* name;
    void (*make)(const std::string& path);
    AtomicWriteError::Step step;
    fs::file_type left;  // what stands at the path afterwards
};

TEST(AtomicFile, AFolderOrAPipeAtTheTargetsPlaceIsRefusedAndLeftAsItIs) {
    const RefusalCase cases[] = {
        {"folder", [](const std::string& path) { fs::create_directory(path); }, AtomicWriteError::Step::Target,
         fs::file_type::directory},
        {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         AtomicWriteError::Step::Target, fs::file_type::fifo},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make(folder / "target");
        AtomicWriteError error;
        EXPECT_FALSE(WriteFileAtomically(folder / "target", "x", error));
        EXPECT_EQ(error.step, c.step);
        EXPECT_FALSE(error.reason.empty());
        // symlink_status does not follow links, so it reports what stands at the path itself.
        EXPECT_EQ(fs::symlink_status(folder / "target").type(), c.left);
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"target"});
    }
}

TEST(AtomicFile, AFolderThatDoesNotExistIsReportedWithTheReason) {
    TempFolder folder;
    AtomicWriteError error;
    EXPECT_FALSE(WriteFileAtomically(folder / "missing/take.mid", "x", error));
    EXPECT_EQ(error.step, AtomicWriteError::Step::Create);
    // The reason is the system's message for a missing folder.
    EXPECT_EQ(error.reason, "No such file or directory");
}

TEST(AtomicFile, AWriteThatIsNeverCommittedLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.Write("song.midxml", "old");
    {
        AtomicFile file;
        AtomicWriteError error;
        ASSERT_TRUE(file.Open(path, error));
        ASSERT_TRUE(file.Write("half of the new", error));
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"song.midxml"});
}

}  // namespace
}  // namespace tap::test
