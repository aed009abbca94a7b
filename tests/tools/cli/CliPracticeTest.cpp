// `tapaccordo-cli listen`, and `play` with --loop and --accompany: practising, offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "MidiXmlPiece.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

using tap::test::ProgramRun;
using tap::test::RunProgram;
using tap::test::TempFolder;
using tap::test::TrackText;

// 4/4 at 120 crotchets a minute. Voice 1: crotchets C5 D5 E5 F5 | G5 A5 B5 C6; voice 2: minims
// C3 G3 | C3 G3.
std::string TwoBars() {
    TrackText conductor;
    conductor.TimeSignature(4, 2);
    TrackText right, left;
    for (int note : {72, 74, 76, 77, 79, 81, 83, 84}) right.On(0, note).Off(480, note);
    for (int note : {48, 55, 48, 55}) left.On(0, note).Off(960, note);
    return tap::test::MidiXmlText(480, {conductor, right, left});
}

struct Press {
    long long ms;
    int pitch;
    friend bool operator==(const Press&, const Press&) = default;
};

void PrintTo(const Press& p, std::ostream* os) { *os << p.ms << " ms: " << p.pitch; }

// The note-ons of printed "MS SS D1 D2" lines.
std::vector<Press> Presses(const std::string& out) {
    std::vector<Press> presses;
    std::istringstream lines(out);
    long long ms = 0;
    std::string status, pitch, velocity;
    while (lines >> ms >> status >> pitch >> velocity)
        if (status == "90" && velocity != "00") presses.push_back({ms, std::stoi(pitch, nullptr, 16)});
    return presses;
}

class CliPractice : public ::testing::Test {
protected:
    void SetUp() override { piece = folder.Write("piece.midxml", TwoBars()); }

    ProgramRun Cli(std::vector<std::string> args) {
        args.insert(args.begin(), TAPACCORDO_CLI);
        return RunProgram(args);
    }
    ProgramRun Play(const std::string& taps, std::vector<std::string> options) {
        std::vector<std::string> args = {"play", piece, folder.Write("taps.txt", taps)};
        args.insert(args.end(), options.begin(), options.end());
        return Cli(args);
    }

    TempFolder folder;
    std::string piece;
};

TEST_F(CliPractice, ListenPlaysFromABarAtTheTempoAskedFor) {
    const ProgramRun r = Cli({"listen", piece, "--from", "2", "--tempo", "50"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Presses(r.out), (std::vector<Press>{{0, 79}, {0, 48}, {1000, 81}, {2000, 83}, {2000, 55}, {3000, 84}}));
}

// The clicks' note-ons: (ms, percussion note) of "MS 99 D1 D2" lines.
std::vector<Press> Clicks(const std::string& out) {
    std::vector<Press> clicks;
    std::istringstream lines(out);
    long long ms = 0;
    std::string status, pitch, velocity;
    while (lines >> ms >> status >> pitch >> velocity)
        if (status == "99") clicks.push_back({ms, std::stoi(pitch, nullptr, 16)});
    return clicks;
}

TEST_F(CliPractice, ListenCountsInOneBarAndClicksTheBeatsOnChannel10) {
    const ProgramRun plain = Cli({"listen", piece, "--from", "2"});
    EXPECT_TRUE(Clicks(plain.out).empty());
    const ProgramRun r = Cli({"listen", piece, "--from", "2", "--count-in", "--metronome"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Bar 2's four beats before it (the first accented), then its own four beats with its notes.
    EXPECT_EQ(Clicks(r.out), (std::vector<Press>{{0, 76}, {500, 77}, {1000, 77}, {1500, 77},
                                                 {2000, 76}, {2500, 77}, {3000, 77}, {3500, 77}}));
    EXPECT_EQ(Presses(r.out), (std::vector<Press>{{2000, 79}, {2000, 48}, {2500, 81}, {3000, 83}, {3000, 55},
                                                  {3500, 84}}));
}

TEST_F(CliPractice, ListenRefusesWhatItCannotPlay) {
    struct Case {
        std::vector<std::string> options;
        int status;
    };
    const Case cases[] = {
        {{"--tempo", "300"}, 2},  {{"--tempo", "20"}, 2}, {{"--from", "x"}, 2},
        {{"--wav", "a.wav", "--mid", "a.mid"}, 2}, {{"--from", "9"}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"listen", piece};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun r = Cli(args);
        EXPECT_EQ(r.status, c.status) << c.options[0] << " " << c.options[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
}

TEST_F(CliPractice, ListenSavesAMidiFile) {
    const std::string out = folder / "heard.mid";
    const ProgramRun r = Cli({"listen", piece, "--mid", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tap::test::ReadWholeFile(out).substr(0, 4), "MThd");
}

TEST_F(CliPractice, LoopPlaysTheBarsAgainAfterTheirLastChord) {
    // From bar 2: its four chords, then the fifth key sounds bar 2's first chord again.
    std::string taps;
    for (int i = 0; i < 5; ++i) taps += std::to_string(i * 100) + " 90 50 40\n";
    const ProgramRun r = Play(taps, {"--bar", "2", "--loop", "2-2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Presses(r.out), (std::vector<Press>{{0, 79}, {0, 48}, {100, 81}, {200, 83}, {200, 55}, {300, 84},
                                                   {400, 79}, {400, 48}}));
}

TEST_F(CliPractice, LoopOutsideThePieceIsRefusedBeforePlaying) {
    const ProgramRun r = Play("0 90 50 40\n", {"--loop", "2-9"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Loop bars"), std::string::npos) << r.err;
}

// The staff's description of an accompaniment: the program's hand is named, its first minim
// sounds after two taps of the right hand, its second is still ahead, and no head of it is next.
TEST_F(CliPractice, ViewDescribesTheHandTheProgramPlays) {
    const std::string taps = folder.Write("taps.txt", "0 90 50 40\n100 80 50 00\n500 90 50 40\n");
    const ProgramRun r = Cli({"view", piece, "--taps", taps, "--two-hands", "60", "--right", "1", "--left", "2",
                                "--accompany", "left", "--describe"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    const auto starts = [&](const std::string& start) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(starts("program L"), 1) << r.out;
    EXPECT_EQ(starts("head 1 0 C3 bass L sounding "), 1) << r.out;
    EXPECT_EQ(starts("head 1 1000 G3 bass L ahead "), 1) << r.out;
    EXPECT_EQ(starts("head 1 1000 E5 treble R next "), 1) << r.out;
    EXPECT_EQ(starts("cursor L "), 1) << r.out;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(" L next ") != std::string::npos; }),
              0)
        << r.out;
    const ProgramRun alone = Cli({"view", piece, "--accompany", "left", "--describe"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--accompany needs two hands"), std::string::npos) << alone.err;
}

TEST_F(CliPractice, AccompanimentFollowsTheTempoOfTheTaps) {
    // The right hand tapped at 80 % of the piece's tempo: a crotchet every 625 ms.
    std::string taps;
    for (int i = 0; i < 8; ++i)
        taps += std::to_string(i * 625) + " 90 50 40\n" + std::to_string(i * 625 + 300) + " 80 50 00\n";
    const ProgramRun r =
        Play(taps, {"--two-hands", "60", "--right", "1", "--left", "2", "--accompany", "left"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Press> left;
    for (const Press& p : Presses(r.out))
        if (p.pitch < 60) left.push_back(p);
    const std::vector<Press> score = {{0, 48}, {1250, 55}, {2500, 48}, {3750, 55}};
    ASSERT_EQ(left.size(), score.size()) << r.out;
    for (std::size_t i = 0; i < score.size(); ++i) {
        EXPECT_EQ(left[i].pitch, score[i].pitch);
        EXPECT_LE(std::llabs(left[i].ms - score[i].ms), 1) << "chord " << i;
    }
}

// The right hand tapped in the piece's tempo from 2000 ms: a count-in fills the bar before it
// with clicks from time 0, and the program's left hand comes in with the first tap.
TEST_F(CliPractice, AccompanimentCountsInOneBarBeforeThePlayersFirstChord) {
    std::string taps;
    for (int i = 0; i < 8; ++i)
        taps += std::to_string(2000 + i * 500) + " 90 50 40\n" + std::to_string(2000 + i * 500 + 300) + " 80 50 00\n";
    const std::vector<Press> countIn = {{0, 76}, {500, 77}, {1000, 77}, {1500, 77}};
    std::vector<Press> countInAndBeats = countIn;
    for (int beat = 0; beat < 8; ++beat) countInAndBeats.push_back({2000 + beat * 500, beat % 4 == 0 ? 76 : 77});
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::vector<Press> clicks;
    } cases[] = {
        {"no count-in", {}, {}},
        {"count-in", {"--count-in"}, countIn},
        {"count-in and metronome", {"--count-in", "--metronome"}, countInAndBeats},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--two-hands", "60", "--right", "1", "--left", "2", "--accompany", "left"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const ProgramRun r = Play(taps, options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Clicks(r.out), c.clicks);
        std::vector<Press> left;
        for (const Press& p : Presses(r.out))
            if (p.pitch < 60) left.push_back(p);
        EXPECT_EQ(left, (std::vector<Press>{{2000, 48}, {3000, 55}, {4000, 48}, {5000, 55}}));
    }
}

// The note-offs of printed lines: (ms, pitch) of "MS 80 D1 D2" lines and of note-ons of velocity 0.
std::vector<Press> Releases(const std::string& out) {
    std::vector<Press> releases;
    std::istringstream lines(out);
    long long ms = 0;
    std::string status, pitch, velocity;
    while (lines >> ms >> status >> pitch >> velocity)
        if (status == "80" || (status == "90" && velocity == "00"))
            releases.push_back({ms, std::stoi(pitch, nullptr, 16)});
    return releases;
}

// Loop 2-2 from bar 1, the right hand tapped in the piece's tempo but for the wrap, which comes
// early, at 3700 ms: the program's left hand releases its G3 there and starts bar 2 again with
// the player, in the tempo it heard.
TEST_F(CliPractice, AccompanimentGoesBackToTheLoopsFirstBarWithThePlayer) {
    std::string taps;
    for (int ms : {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 3700, 4200, 4700, 5200})
        taps += std::to_string(ms) + " 90 50 40\n" + std::to_string(ms + 100) + " 80 50 00\n";
    const ProgramRun r = Play(taps, {"--two-hands", "60", "--right", "1", "--left", "2", "--loop", "2-2",
                                     "--accompany", "left"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Press> right, left;
    for (const Press& p : Presses(r.out)) (p.pitch < 60 ? left : right).push_back(p);
    EXPECT_EQ(left, (std::vector<Press>{{0, 48}, {1000, 55}, {2000, 48}, {3000, 55}, {3700, 48}, {4700, 55}}));
    EXPECT_EQ(right, (std::vector<Press>{{0, 72}, {500, 74}, {1000, 76}, {1500, 77}, {2000, 79}, {2500, 81},
                                         {3000, 83}, {3500, 84}, {3700, 79}, {4200, 81}, {4700, 83}, {5200, 84}}));
    const std::vector<Press> released = Releases(r.out);
    EXPECT_NE(std::find(released.begin(), released.end(), Press{3700, 55}), released.end()) << r.out;
}

// Loop 1-1 in a piece whose voice 1 rests through bar 2: the player taps bar 1 and wraps late,
// at 3000 ms. The program's left hand stops at the loop's end, not striking bar 2's C3 at
// 2000 ms, and starts bar 1 again with the wrap.
TEST_F(CliPractice, AccompanimentWaitsAtTheLoopsEndForTheWrap) {
    TrackText conductor;
    conductor.TimeSignature(4, 2);
    TrackText voice1, voice2;
    for (int note : {72, 74, 76, 77, 79, 81, 83, 84}) voice1.On(note == 79 ? 1920 : 0, note).Off(480, note);
    for (int note : {48, 55, 48, 55, 48, 55}) voice2.On(0, note).Off(960, note);
    const std::string resting = folder.Write("rest.midxml", tap::test::MidiXmlText(480, {conductor, voice1, voice2}));
    std::string taps;
    for (int ms : {0, 500, 1000, 1500, 3000, 3500, 4000, 4500})
        taps += std::to_string(ms) + " 90 50 40\n" + std::to_string(ms + 100) + " 80 50 00\n";
    const ProgramRun r = Cli({"play", resting, folder.Write("taps.txt", taps), "--two-hands", "60", "--right", "1",
                              "--left", "2", "--loop", "1-1", "--accompany", "left"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Press> left;
    for (const Press& p : Presses(r.out))
        if (p.pitch < 60) left.push_back(p);
    EXPECT_EQ(left, (std::vector<Press>{{0, 48}, {1000, 55}, {3000, 48}, {4000, 55}})) << r.out;
}

TEST_F(CliPractice, AccompanimentNeedsTwoHands) {
    const ProgramRun r = Play("0 90 50 40\n", {"--accompany", "left"});
    EXPECT_EQ(r.status, 2);
}

}  // namespace
