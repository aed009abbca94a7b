/*
 * These tests check that per-piece settings, kept as key and value pairs in a folder, are written
 * and read back under the piece's full path. Two pieces with the same name in different folders
 * keep separate memories. A remembered file that is malformed, oversized or not a regular file
 * yields an empty memory and a note containing "ignored", and is never read in part. Each case
 * builds its bad file at PieceMemoryPath, so the reader meets it where it looks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "TempFolder.h"
#include "files/PieceMemory.h"

namespace tap {
namespace {

TEST(PieceMemory, WhatIsWrittenIsReadBackForThatPieceOnly) {
    test::TempFolder folder;
    const std::string kept = folder / "pieces";
    // The memory holds three distinct keys, each a word with a plain value.
    const PieceMemory memory{{"hands", "two"}, {"right", "1-2"}, {"loop", "5-8"}};
    // WritePieceMemory returns an empty string when the write succeeds.
    ASSERT_EQ(WritePieceMemory(kept, "/music/song.mid", memory), "");
    std::string note;
    EXPECT_EQ(ReadPieceMemory(kept, "/music/song.mid", note), memory);
    EXPECT_EQ(note, "");
    // A piece with the same name in another folder has nothing remembered, and that gives an empty
    // note, not a fault.
    EXPECT_TRUE(ReadPieceMemory(kept, "/other/song.mid", note).empty()) << "same name, another folder";
    EXPECT_EQ(note, "") << "nothing remembered is no fault";
}

// A remembered file is outside the program's control: whatever it holds, it is read as a
// whole or ignored with a note, never in part.
TEST(PieceMemory, ADamagedOrHostileFileIsIgnoredWithANote) {
    const std::string piece = "/music/song.mid";
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"a line without =", [](const std::string& path) { test::WriteWholeFile(path, "hands=two\ngarbage\n"); }},
        {"a key that is no word", [](const std::string& path) { test::WriteWholeFile(path, "ha nds=two\n"); }},
        {"a control character", [](const std::string& path) { test::WriteWholeFile(path, "right=1\x1b[2J\n"); }},
        {"binary bytes", [](const std::string& path) { test::WriteWholeFile(path, std::string("\0\xff\xfe=", 4)); }},
        {"a key twice", [](const std::string& path) { test::WriteWholeFile(path, "bar=3\nbar=4\n"); }},
        {"far too large", [](const std::string& path) { test::WriteWholeFile(path, std::string(1 << 20, 'a')); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directories(path); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string kept = folder / "pieces";
        std::filesystem::create_directories(kept);
        // The obstacle is placed at the exact file the reader opens for this piece.
        c.make(PieceMemoryPath(kept, piece));
        std::string note;
        EXPECT_TRUE(ReadPieceMemory(kept, piece, note).empty());
        // Every case must give an empty memory and a note containing "ignored".
        EXPECT_NE(note.find("ignored"), std::string::npos) << note;
    }
}

}  // namespace
}  // namespace tap
