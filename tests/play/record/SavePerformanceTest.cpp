/*
 * Checks the menu command that saves the last performance as a MIDI file. Each test first plays
 * messages through the virtual devices so the recorder holds a session, then answers the file
 * dialog through the test UI and reads the written file back with the test MIDI parser. Covered
 * are a normal save with the extension added, nothing played, a cancelled dialog and a write that
 * fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "MidiFileReader.h"
#include "TestProgram.h"
#include "commands/SavePerformanceCommand.h"

namespace tap {
namespace {

namespace fs = std::filesystem;

class SavePerformance : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps runs of this test in separate processes out of
        // each other's files.
        dir_ = fs::path(::testing::TempDir()) / ("tapaccordo_save_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The name lists are read before Play opens input and output 0.
        p.midi.InputNames();
        p.midi.OutputNames();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void Forward(void* context, std::uint32_t message) noexcept {
        static_cast<MidiDevices*>(context)->SendShort(message);
    }
    // InStart begins the recorded session and CloseDevices ends the devices, which leaves the
    // recording in place for the save.
    void Play(const std::vector<std::uint32_t>& messages) {
        p.midi.InOpen(0, &Forward, &p.midi);
        p.midi.OutOpen(0);
        p.midi.InStart();
        t.midiLog->Deliver(messages);
        p.midi.CloseDevices();
    }
    static std::vector<std::uint8_t> Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::TestProgram t;
    Program& p = t.p;
    fs::path dir_;
};

TEST_F(SavePerformance, WritesThePlayedNotesToTheChosenFileAddingTheExtension) {
    Play({0x503C90, 0x7F40B0, 0x3C80});
    // The piece's own name points elsewhere; the file must still go where the dialog's answer
    // says.
    p.files.FitxerNoExt = "/music/prelude";
    t.ui.fileAnswers.push_back((dir_ / "take one").string());

    mnuSaveRecordingItem_Click(p);

    EXPECT_TRUE(t.ui.messages.empty());
    ASSERT_EQ(t.ui.fileFilters, std::vector<std::string>{"*.mid"});
    // The dialog's answer had no extension, so ".mid" is added to it.
    const auto file = test::ParseMidiFile(Read(dir_ / "take one.mid"));
    ASSERT_TRUE(file.ok) << file.why;
    ASSERT_EQ(file.events.size(), 3u);
    // A message holds its status in the low byte: 0x503C90 is written as 0x90, 0x3C, 0x50.
    EXPECT_EQ(file.events[0].bytes, (std::vector<std::uint8_t>{0x90, 0x3C, 0x50}));
    EXPECT_EQ(file.events[1].bytes, (std::vector<std::uint8_t>{0xB0, 0x40, 0x7F}));
    EXPECT_EQ(file.events[2].bytes, (std::vector<std::uint8_t>{0x80, 0x3C, 0x00}));
    // The status text names the file that was written.
    EXPECT_NE(p.form.Text2.Text().find((dir_ / "take one.mid").string()), std::string::npos);
}

TEST_F(SavePerformance, WithNothingPlayedSaysSoAndAsksForNoFile) {
    mnuSaveRecordingItem_Click(p);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0], "Nothing has been played yet: there is no performance to save");
    EXPECT_TRUE(t.ui.fileFilters.empty());
}

TEST_F(SavePerformance, ACancelledDialogWritesNothing) {
    Play({0x503C90});
    // With no queued answer the dialog returns nothing, and the command stops there.
    mnuSaveRecordingItem_Click(p);  // no answer queued: the dialog is cancelled
    EXPECT_EQ(t.ui.fileFilters.size(), 1u);
    EXPECT_TRUE(t.ui.messages.empty());
    // The folder stays empty: not even a half-written file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 0);
}

TEST_F(SavePerformance, AFailedWriteIsReportedAndLeavesTheOldFile) {
    Play({0x503C90});
    const fs::path path = dir_ / "take.mid";
    // A folder in the way: the rename must fail.
    fs::create_directories(path);  // a folder in the way: the rename must fail
    t.ui.fileAnswers.push_back(path.string());
    mnuSaveRecordingItem_Click(p);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].rfind("The performance could not be saved: ", 0), 0u) << t.ui.messages[0];
    EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace tap
