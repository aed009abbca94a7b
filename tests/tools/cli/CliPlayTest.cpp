// `tapaccordo-cli play`: a recorded tapping played through the real engine, the sent messages
// printed with the times of the taps that caused them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Corpus.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tap::test::ProgramRun;
using tap::test::RunProgram;
using tap::test::TempFolder;

// Right hand: C4+E4 then G4; left hand: C3. Two bars.
constexpr const char* kPiece = R"(LastBar 2
VoiceCount 2
SlotCount 0 2
SlotCount 1 1
Bar 0 0 1 1
Bar 0 1 1 1
Bar 0 0 2 2
Bar 0 1 2 2
Bar 1 0 1 1
Bar 1 1 1 1
Bar 1 0 2 2
Bar 1 1 2 2
On 0 1 [Cn4En4-11-12]
Off 0 1 [Cn4En4]
On 0 2 [Gn4-11]
Off 0 2 [Gn4]
On 1 1 [Cn3-12]
Off 1 1 [Cn3]
)";

// Builds sixteen Control Change lines at time ms, one per channel, for controller 7A, the MIDI
// Local Control switch, with 7F for on and 00 for off.
std::string LocalControl(long long ms, bool on) {
    std::string lines;
    for (int n = 1; n <= 16; ++n) {
        char line[32];
        // n % 16 turns 1 to 16 into channels 1 to F and then 0, so the lines run B1, B2, ..., BF
        // and end with B0.
        std::snprintf(line, sizeof line, "%lld B%X 7A %s\n", ms, n % 16, on ? "7F" : "00");
        lines += line;
    }
    return lines;
}

class CliPlay : public ::testing::Test {
protected:
    // Each test starts from kPiece as piece.dump, and a test may overwrite it before calling Play.
    void SetUp() override { folder.Write("piece.dump", kPiece); }
    void Write(const std::string& name, const std::string& text) { folder.Write(name, text); }

    ProgramRun Play(const std::string& taps, const std::vector<std::string>& options = {}, fs::path piece = {}) {
        Write("taps.txt", taps);
        // An empty path means the fixture's dump; a music file elsewhere can be given instead.
        if (piece.empty()) piece = folder.Path() / "piece.dump";
        std::vector<std::string> args = {TAPACCORDO_CLI, "play", piece.string(), folder / "taps.txt"};
        args.insert(args.end(), options.begin(), options.end());
        return RunProgram(args);
    }

    TempFolder folder;
};

TEST_F(CliPlay, PrintsEveryMessageWithTheTimeOfTheTapThatCausedIt) {
    const ProgramRun r = Play("# a chord, its release, the pedal, a held left-hand key\n"
                          "0 90 48 40\n"
                          "250 80 48 00\n"
                          "\n"
                          "300 B0 40 7F\n"
                          "400 91 20 50\n"
                          "500 90 48 64\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Local Control goes off at the first tap and on again at the stop. The status-91 tap sounds
    // the left hand's C3 as 90 30, and the chords go out on channel 0 whatever key was tapped.
    EXPECT_EQ(r.out, LocalControl(0, false) +
                         "0 90 3C 40\n0 90 40 40\n"
                         "250 80 3C 00\n250 80 40 00\n"
                         "300 B0 40 7F\n"
                         "400 90 30 50\n"
                         "500 90 43 64\n"
                         // Stop: the keys still held are released first, then the sustain pedal.
                         "500 80 30 00\n500 80 43 00\n"
                         "500 B0 40 00\n" +
                         LocalControl(500, true));
    EXPECT_EQ(r.err, "");
}

TEST_F(CliPlay, StartsAtABarAndSplitsTheKeyboardWhenAsked) {
    // Key 72 is left of split 100: the left hand has no slot in bar 2, the right hand has G4.
    const ProgramRun r = Play("10 90 48 40\n20 90 65 40\n", {"--bar", "2", "--two-hands", "100"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Key 72 sounds nothing, yet Local Control already goes off at its time, 10. Key 0x65 (101)
    // plays G4 at 20, which the stop releases.
    EXPECT_EQ(r.out, LocalControl(10, false) + "20 90 43 40\n20 80 43 00\n" + LocalControl(20, true));
}

TEST_F(CliPlay, RefusesAMalformedTapWithItsLineNumber) {
    // Each line breaks one rule: a missing byte, a time that is not a number or is negative, a
    // status byte below 80, a data byte above 7F, a one-digit byte, an extra field, or a non-hex
    // digit.
    const char* bad[] = {"10 90 3C",       "x 90 3C 40",   "-5 90 3C 40", "10 3C 3C 40",
                         "10 90 80 40",    "10 90 3C 4",   "10 90 3C 40 1", "10 9G 3C 40"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        const ProgramRun r = Play("0 90 3C 40\n# fine so far\n" + std::string(line) + "\n");
        EXPECT_EQ(r.status, 1);
        // Empty output shows the whole file is checked before anything plays, even though its
        // first line is valid.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("line 3:"), std::string::npos) << r.err;
    }
}

TEST_F(CliPlay, APieceWithoutRightHandNotesIsReportedAndNothingIsPlayed) {
    Write("piece.dump", "LastBar 1\nSlotCount 1 1\nBar 1 0 1 1\nOn 1 1 [Cn3-11]\nOff 1 1 [Cn3]\n");
    const ProgramRun r = Play("0 90 20 40\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "message: No notes found. Please open a music file again\n");
    EXPECT_EQ(r.out, LocalControl(0, true)) << "only the stop's Local Control On";
}

TEST_F(CliPlay, AMusicFileIsOpenedAsTheWindowOpensIt) {
    const fs::path piece = tap::test::CorpusFile("Reunion_mscore3.xml");
    const ProgramRun r = Play("0 90 48 40\n100 80 48 00\n", {}, piece);
    EXPECT_EQ(r.status, 0) << r.err;
    // The first note-on must come right after the sixteen Local Control Off lines; its pitches
    // depend on the corpus piece and are not checked.
    EXPECT_EQ(r.out.find("0 90 "), LocalControl(0, false).size()) << r.out;
    EXPECT_NE(r.out.find("\n100 80 "), std::string::npos) << r.out;
}

}  // namespace
