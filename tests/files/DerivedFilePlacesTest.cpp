// Where files made from a piece go: beside it, or in the user's own folders under a name that
// tells pieces of one name in different folders apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "files/DerivedFilePlaces.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;

// The name gets "-" and eight hex digits before its extension. The digits depend only on the
// folder, so repeated calls agree.
TEST(NameForFolder, MarksTheNameWithItsFolderTheSameWayEveryTime) {
    const std::string a = NameForFolder("/music/a/", "song.midxml");
    EXPECT_TRUE(std::regex_match(a, std::regex("song-[0-9a-f]{8}\\.midxml"))) << a;
    EXPECT_EQ(NameForFolder("/music/a/", "song.midxml"), a);
    // One folder however it is written: a trailing separator or a "." step changes nothing.
    EXPECT_EQ(NameForFolder("/music/a", "song.midxml"), a);
    EXPECT_EQ(NameForFolder("/music/./a/", "song.midxml"), a);
    EXPECT_NE(NameForFolder("/music/b/", "song.midxml"), a);
    // "song-" plus eight digits is 13 characters, so the folder's mark is the same whatever the
    // extension.
    EXPECT_EQ(NameForFolder("/music/a/", "song.map").substr(0, 13), a.substr(0, 13));
    // A name without an extension gets the mark at its end.
    EXPECT_TRUE(std::regex_match(NameForFolder("/music/a/", "README"), std::regex("README-[0-9a-f]{8}")));
}

TEST(NameForFolder, TakesARelativeFolderFromTheCurrentOne) {
    const std::string here = fs::current_path().string() + "/";
    // An empty folder stands for the current directory written with a trailing separator.
    EXPECT_EQ(NameForFolder("", "song.midxml"), NameForFolder(here, "song.midxml"));
}

TEST(PlaceOfDerivedFile, GoesBesideThePieceUnlessItsFolderIsReadOnly) {
    // A writable folder keeps the plain name beside the piece. A read-only one sends the marked
    // name into the given cache folder.
    const DerivedFilePlace beside = PlaceOfDerivedFile("/music/", "song.midxml", false, "/home/u/.cache/tapaccordo");
    EXPECT_EQ(beside.path, "/music/song.midxml");
    EXPECT_TRUE(beside.besidePiece);
    const DerivedFilePlace away = PlaceOfDerivedFile("/music/", "song.midxml", true, "/home/u/.cache/tapaccordo");
    EXPECT_EQ(away.path, "/home/u/.cache/tapaccordo/" + NameForFolder("/music/", "song.midxml"));
    EXPECT_FALSE(away.besidePiece);
}

// An absolute XDG variable is used with its trailing separator dropped. A relative one is ignored,
// and HOME with .cache or .local/share is used instead.
TEST(UserFolders, FollowTheXdgVariablesWhenAbsoluteAndTheHomeOtherwise) {
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/ana");
    environment.Set("XDG_CACHE_HOME", "/tmp/cache");
    environment.Set("XDG_DATA_HOME", "/tmp/data");
    EXPECT_EQ(UserCacheFolder(), "/tmp/cache/tapaccordo");
    EXPECT_EQ(UserMapsFolder(), "/tmp/data/tapaccordo/maps");
    environment.Set("XDG_CACHE_HOME", "/tmp/cache/");
    EXPECT_EQ(UserCacheFolder(), "/tmp/cache/tapaccordo");
    environment.Set("XDG_CACHE_HOME", "relative/cache");
    environment.Unset("XDG_DATA_HOME");
    EXPECT_EQ(UserCacheFolder(), "/home/ana/.cache/tapaccordo");
    EXPECT_EQ(UserMapsFolder(), "/home/ana/.local/share/tapaccordo/maps");
    // Without HOME, the user's home from the system.
    environment.Unset("HOME");
    const std::string cache = UserCacheFolder();
    EXPECT_EQ(cache.front(), '/') << cache;
    EXPECT_TRUE(cache.ends_with("/.cache/tapaccordo")) << cache;
    EXPECT_NE(cache, "/.cache/tapaccordo");
}

TEST(MakePrivateFolder, MakesEveryMissingLevelForTheUserAlone) {
    TempFolder folder;
    const std::string target = folder / "cache/tapaccordo";
    // An empty string means success; both the missing parent and the target are made with mode
    // 0700.
    EXPECT_EQ(MakePrivateFolder(target), "");
    for (const std::string& made : {folder / "cache", target}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // Calling again on an existing folder also succeeds.
    EXPECT_EQ(MakePrivateFolder(target), "");  // already there
}

TEST(MakePrivateFolder, AFileInTheWayIsToldWithTheSystemsReason) {
    TempFolder folder;
    folder.Write("cache", "not a folder");
    // When a file stands in the path above the target, the message says the folder cannot be
    // "made"; when the file is the target itself, it says the folder cannot be "used". Both carry
    // the system's reason.
    EXPECT_EQ(MakePrivateFolder(folder / "cache/tapaccordo"),
              "The folder " + folder / "cache/tapaccordo" + " cannot be made: Not a directory");
    EXPECT_EQ(MakePrivateFolder(folder / "cache"), "The folder " + folder / "cache" + " cannot be used: Not a directory");
}

TEST(FolderIsReadOnly, AsksTheSystemAboutTheFolderItself) {
    TempFolder folder;
    folder.Write("file", "x");
    EXPECT_FALSE(FolderIsReadOnly(folder.Path().string()));
    EXPECT_FALSE(FolderIsReadOnly(folder.Path().string() + "/"));
    // Not there, or not a folder: writing fails with its own reason, not read-only.
    EXPECT_FALSE(FolderIsReadOnly(folder / "missing"));
    EXPECT_FALSE(FolderIsReadOnly(folder / "file/"));
    // Root can write into any folder, so a read-only folder cannot be shown.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder: a read-only folder cannot be shown";
    fs::create_directory(folder.Path() / "locked");
    fs::permissions(folder.Path() / "locked", fs::perms(0555));
    EXPECT_TRUE(FolderIsReadOnly(folder / "locked"));
    // The folder's permissions are restored after the check.
    fs::permissions(folder.Path() / "locked", fs::perms(0755));
}

}  // namespace
}  // namespace tap::test
