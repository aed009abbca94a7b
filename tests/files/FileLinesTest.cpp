// The line reader's waiting, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ManualClock.h"
#include "TempFolder.h"
#include "files/FileLines.h"

namespace tap::test {
namespace {

// What the reader tells, in order.
struct Told {
    std::vector<std::string> messages;
    Tell Sink() {
        return [this](std::string_view text) { messages.emplace_back(text); };
    }
};

TEST(ReadFileLines, ReadsEveryLineWithoutItsLineEnd) {
    TempFolder folder;
    Told told;
    std::vector<std::string> lines;
    const std::string longLine(200000, 'x');  // longer than one read of the file
    const std::string path = folder.Write("a.txt", "first\r\nsecond\n\n" + longLine + "\r\nlast without end");
    EXPECT_TRUE(ReadFileLines(path, SteadyWaitClock(), told.Sink(), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", longLine, "last without end"}));
    EXPECT_TRUE(told.messages.empty());
}

// Every kind of line end, also where one falls across two reads of the file (a read is 65536
// bytes): a CR LF split between reads is one line end, a CR alone at the end of a read is one.
TEST(LineReader, ReadsLfCrLfAndCrAloneAsLineEnds) {
    const std::string fill(65535 - 2, 'y');  // "a\r" + fill ends one byte before the first read ends
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR only", "<MidiFile\r<TrackChunk\r\r</TrackChunk>\r", {"<MidiFile", "<TrackChunk", "", "</TrackChunk>"}},
        {"mixed", "a\rb\r\nc\nd", {"a", "b", "c", "d"}},
        {"CR LF across reads", "a\r" + fill + "\r\nz", {"a", fill, "z"}},
        {"CR alone at the end of a read", "a\r" + fill + "\rz", {"a", fill, "z"}},
        {"CR ends the file", "a\r", {"a"}},
    };
    for (const auto& c : cases) {
        std::istringstream text(c.text);
        LineReader reader(text);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.Next(line)) lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(ReadFileLines, AFileThatNeverAppearsIsGivenUpWithTheSystemsReasonToldOnce) {
    TempFolder folder;
    ManualClock clock;
    std::vector<std::string> messages;
    std::vector<std::chrono::seconds> shownAt;
    const Tell tell = [&](std::string_view text) {
        messages.emplace_back(text);
        shownAt.push_back(std::chrono::duration_cast<std::chrono::seconds>(clock.now));
    };
    std::vector<std::string> lines = {"stale"};
    EXPECT_FALSE(ReadFileLines(folder / "never.midxml", clock, tell, lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(messages, (std::vector<std::string>{"The file " + folder / "never.midxml" +
                                                  " cannot be opened: No such file or directory"}));
    // Attempts at 0, 3, 6 (not yet later than 6) and 9; the second late round gives up.
    EXPECT_EQ(shownAt, (std::vector<std::chrono::seconds>{std::chrono::seconds(12)}));
    EXPECT_EQ(clock.now, std::chrono::seconds(12));
}

TEST(ReadFileLines, AFileThatAppearsWhileWaitingIsReadWithoutAMessage) {
    TempFolder folder;
    Told told;
    std::vector<std::string> lines;
    ManualClock clock;
    clock.onPause = [&](WaitClock::Duration now) {
        if (now >= std::chrono::seconds(6)) folder.Write("late.midxml", "<MidiFile Ticks=\"96\">\n");
    };
    EXPECT_TRUE(ReadFileLines(folder / "late.midxml", clock, told.Sink(), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"<MidiFile Ticks=\"96\">"}));
    EXPECT_TRUE(told.messages.empty());
    EXPECT_EQ(clock.now, std::chrono::seconds(6));
}

TEST(ReadFileLines, AFileThatAppearsAfterTheFirstLateRoundIsStillReadWithoutAMessage) {
    TempFolder folder;
    Told told;
    std::vector<std::string> lines;
    ManualClock clock;
    clock.onPause = [&](WaitClock::Duration now) {
        if (now >= std::chrono::seconds(9)) folder.Write("late.midxml", "x\n");
    };
    EXPECT_TRUE(ReadFileLines(folder / "late.midxml", clock, told.Sink(), lines));
    EXPECT_TRUE(told.messages.empty());
    EXPECT_EQ(clock.now, std::chrono::seconds(9));
    EXPECT_EQ(lines, (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace tap::test
