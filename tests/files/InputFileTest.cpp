// What the program accepts as a file to read: a regular file within its cap, links followed;
// never a pipe, a device or a folder, which would block, never end or make no sense.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "files/InputFile.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;

TEST(InputFile, OnlyARegularFileWithinItsCapIsRead) {
    TempFolder folder;
    const std::string fine = folder.Write("fine.map", "0123456789");
    fs::create_symlink(fine, folder / "link.map");
    ASSERT_EQ(::mkfifo((folder / "pipe.map").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero.map");
    fs::create_directory(folder / "folder.map");
    const struct {
        std::string path;
        std::uint64_t cap;
        InputState state;
        std::string why;  // part of the message
    } cases[] = {
        {fine, 10, InputState::Fine, ""},
        {folder / "link.map", 10, InputState::Fine, ""},  // a link to a file is that file
        {fine, 9, InputState::Refused, "is 10 bytes long, more than the 9 bytes"},
        {folder / "absent.map", 10, InputState::Missing, "No such file or directory"},
        {folder / "pipe.map", 10, InputState::Refused, "is a pipe (FIFO), not a regular file"},
        {folder / "zero.map", 10, InputState::Refused, "is a character device, not a regular file"},
        {folder / "folder.map", 10, InputState::Refused, "is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const InputCheck check = CheckInputFile(c.path, c.cap, "map file");
        EXPECT_EQ(check.state, c.state);
        std::string text;
        std::string message;
        const bool read = ReadInputFile(c.path, c.cap, "map file", text, message);
        EXPECT_EQ(read, c.state == InputState::Fine);
        if (read) {
            EXPECT_EQ(text, "0123456789");
            continue;
        }
        EXPECT_TRUE(text.empty());
        for (const std::string& said : {check.message, message}) {
            EXPECT_EQ(said.rfind("The map file " + c.path + " ", 0), 0u) << said;
            EXPECT_NE(said.find(c.why), std::string::npos) << said;
        }
    }
}

}  // namespace
}  // namespace tap::test
