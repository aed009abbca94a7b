// The line reader's waiting, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <functional>

#include "MidiXmlFixture.h"
#include "import/midixml/FileLines.h"

namespace tap::test {
namespace {

// Time passes only when the reader pauses; onPause lets a test act at a given moment.
class ManualClock : public WaitClock {
public:
    Duration now{};
    std::function<void(Duration)> onPause;
    Duration Now() override { return now; }
    void Pause(Duration length) override {
        now += length;
        if (onPause) onPause(now);
    }
};

TEST(ReadFileLines, ReadsEveryLineWithoutItsLineEnd) {
    TempFolder folder;
    TestProgram t;
    const std::string longLine(200000, 'x');  // longer than one read of the file
    const std::string path = folder.Write("a.txt", "first\r\nsecond\n\n" + longLine + "\r\nlast without end");
    EXPECT_TRUE(ReadFileLines(t.p, path));
    EXPECT_EQ(t.p.FileLines, (std::vector<std::string>{"first", "second", "", longLine, "last without end"}));
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST(ReadFileLines, AFileThatNeverAppearsIsReportedTwiceAfterSixSecondsThenGivenUp) {
    TempFolder folder;
    ManualClock clock;
    ScopedWaitClock useClock(clock);
    std::vector<std::chrono::seconds> shownAt;
    // Records when each message comes: the scripted Ui cannot tell the time itself.
    struct TimingUi : ScriptedUi {
        ManualClock* clock = nullptr;
        std::vector<std::chrono::seconds>* shownAt = nullptr;
        void MsgBox(std::string_view text) override {
            ScriptedUi::MsgBox(text);
            shownAt->push_back(std::chrono::duration_cast<std::chrono::seconds>(clock->now));
        }
    } ui;
    ui.clock = &clock;
    ui.shownAt = &shownAt;
    Program p(ui);
    p.FileLines = {"stale"};
    EXPECT_FALSE(ReadFileLines(p, folder / "never.midxml"));
    EXPECT_TRUE(p.FileLines.empty());
    EXPECT_EQ(ui.messages, (std::vector<std::string>(2, kFileNotCreatedMessage)));
    // Attempts at 0, 3, 6 (not yet later than 6), 9 (first message), 12 (second: give up).
    EXPECT_EQ(shownAt, (std::vector<std::chrono::seconds>{std::chrono::seconds(9), std::chrono::seconds(12)}));
    EXPECT_EQ(clock.now, std::chrono::seconds(12));
}

TEST(ReadFileLines, AFileThatAppearsWhileWaitingIsReadWithoutAMessage) {
    TempFolder folder;
    TestProgram t;
    ManualClock clock;
    ScopedWaitClock useClock(clock);
    clock.onPause = [&](WaitClock::Duration now) {
        if (now >= std::chrono::seconds(6)) folder.Write("late.midxml", "<MidiFile Ticks=\"96\">\n");
    };
    EXPECT_TRUE(ReadFileLines(t.p, folder / "late.midxml"));
    EXPECT_EQ(t.p.FileLines, (std::vector<std::string>{"<MidiFile Ticks=\"96\">"}));
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(clock.now, std::chrono::seconds(6));
}

TEST(ReadFileLines, AFileThatAppearsAfterTheFirstMessageIsStillRead) {
    TempFolder folder;
    TestProgram t;
    ManualClock clock;
    ScopedWaitClock useClock(clock);
    clock.onPause = [&](WaitClock::Duration now) {
        if (now >= std::chrono::seconds(9)) folder.Write("late.midxml", "x\n");
    };
    EXPECT_TRUE(ReadFileLines(t.p, folder / "late.midxml"));
    EXPECT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.p.FileLines, (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace tap::test
