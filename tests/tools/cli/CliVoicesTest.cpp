// tapaccordo-cli voices, run as a person runs it: the options must reach the piece as the
// window's commands would apply them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MxlPiece.h"
#include "SmallPieces.h"
#include "TempFolder.h"
#include "RunProgram.h"

namespace tap {
namespace {

using test::ProgramRun;

class CliVoices : public ::testing::Test {
protected:
    // Run puts the program path and the subcommand in front of the arguments, so each test passes
    // only what follows them; command is "voices" unless a test names "import" or "play". A status
    // of -1 is taken to mean the program never started: the check records a failure, but the run
    // is still returned so the caller's own checks report too.
    static ProgramRun Run(std::vector<std::string> args, const std::string& command = "voices") {
        args.insert(args.begin(), {TAPACCORDO_CLI, command});
        const ProgramRun run = test::RunProgram(args);
        EXPECT_NE(run.status, -1) << TAPACCORDO_CLI << " could not be started";
        return run;
    }

    // Block builds the header the listing prints before a voice's bars, followed by line: Block(2,
    // "x") gives "\n==============\nVoice: 2\n==============\nx".
    static std::string Block(int voice, const std::string& line) {
        return "\n==============\nVoice: " + std::to_string(voice) + "\n==============\n" + line;
    }

    // Each test writes its pieces, taps and dumps into this folder and hands their paths to the
    // program.
    test::TempFolder folder;
};

// Every expected listing ends with this line, after the last voice's bars.
const std::string kClosing = "\n==============\n";

// One row of the option table below. name becomes the test's name, and piece is the text written
// to piece.midxml. options follow the file path on the command line, and listing is the exact
// standard output expected.
struct OptionCase {
    const char* name;
    const char* piece;
    std::vector<std::string> options;
    std::string listing;
};
// Lets gtest show a failing row by its name instead of a byte dump of the struct.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class CliVoiceOptions : public CliVoices, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(CliVoiceOptions, ListTheRightHandAsTheWindowWouldLeaveIt) {
    const OptionCase& c = GetParam();
    // The file path comes first and the row's options after it, so the program sees "voices <path>
    // --right 1 ..." in the order a person would type it.
    std::vector<std::string> args{folder.Write("piece.midxml", c.piece)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramRun run = Run(args);
    // err is streamed on failure so the program's own message shows beside the wrong status.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.listing);
}

// The same headers Block(1, ...) and Block(2, ...) would build, kept as constants so the rows read
// as plain concatenations.
const std::string kVoice1 = "\n==============\nVoice: 1\n==============\n";
const std::string kVoice2 = "\n==============\nVoice: 2\n==============\n";

// In the expected listings, "--right 1 --left 2" leaves voice 2's block empty, and adding
// "--joined 2-2" brings bar 2 of voice 2 back. The last lambda names each instance after its row,
// such as "AllVoices"; gtest accepts such names only because they hold letters alone.
INSTANTIATE_TEST_SUITE_P(
    Options, CliVoiceOptions,
    ::testing::Values(
        OptionCase{"AllVoices", test::kTwoVoicesMidiXml, {},
                   kVoice1 + "[[Bar 1=Cn5,Dn5,]]    [[Bar 2=En5,Fn5," + kVoice2 + "[[Bar 1=Cn3,]]    [[Bar 2=Gn3," + kClosing},
        OptionCase{"TwoHands", test::kTwoVoicesMidiXml, {"--right", "1", "--left", "2"},
                   kVoice1 + "[[Bar 1=Cn5,Dn5,]]    [[Bar 2=En5,Fn5," + kVoice2 + kClosing},
        OptionCase{"JoinedBar", test::kTwoVoicesMidiXml, {"--right", "1", "--left", "2", "--joined", "2-2"},
                   kVoice1 + "[[Bar 1=Cn5,Dn5,]]    [[Bar 2=En5,Fn5," + kVoice2 + "]]    [[Bar 2=Gn3," + kClosing},
        OptionCase{"AllNotes", test::kTwoVoicesMidiXml, {"--all-notes"},
                   kVoice1 + "]]    [[Bar 1=Cn5,Dn5,]]    [[Bar 2=En5,Fn5," + kVoice2 +
                       "[[Bar 1=Cn3,]]    [[Bar 2=Gn3," + kClosing},
        // Opening a MidiXML file empties the time units: without a time signature bar 1 is
        // empty and bar 2 holds the piece.
        OptionCase{"NoteDivisor", test::kCloseStartsMidiXml, {"--note-divisor", "16"},
                   kVoice1 + "[[Bar 1=Cn4En4,Gn4," + kClosing},
        OptionCase{"TimeUnitsAfterTwoHands", test::kSevenCrotchetsMidiXml,
                   {"--right", "1", "--left", "0", "--time-units", "3"},
                   kVoice1 + "[[Bar 1=Cn4,Dn4,En4,]]    [[Bar 2=Fn4,Gn4,An4,]]    [[Bar 3=Bn4," + kClosing}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A voice or a joined range the piece's hands cannot take ends with status 1, while a malformed
// command line ends with status 2. The "--joined" message is checked with find, so only its key
// phrase is fixed.
TEST_F(CliVoices, RefusesOptionsTheWindowWouldNotTake) {
    const std::string piece = folder.Write("piece.midxml", test::kTwoVoicesMidiXml);
    const ProgramRun unknownVoice = Run({piece, "--right", "7-9"});
    EXPECT_EQ(unknownVoice.status, 1);
    EXPECT_EQ(unknownVoice.err, "message: Voice 7-9 does not exist\n");
    const ProgramRun joinedInOneHand = Run({piece, "--joined", "2-4"});
    EXPECT_EQ(joinedInOneHand.status, 1);
    EXPECT_NE(joinedInOneHand.err.find("--joined needs two hands"), std::string::npos);
    // An option given without its value is a usage error, not a refusal of the piece.
    EXPECT_EQ(Run({piece, "--note-divisor"}).status, 2);
    // With no arguments, only the subcommand "voices" reaches the program.
    EXPECT_EQ(Run({}).status, 2);
}

// A MusicXML piece accepts the hand options, but any "--joined" range with them is refused with
// status 1.
TEST_F(CliVoices, TakesTheHandsOfAMusicXmlPieceButNoJoinedBars) {
    const std::string piece = folder.Write("piece.xml", test::kTwoVoicesMusicXml);
    const ProgramRun hands = Run({piece, "--right", "1", "--left", "2"});
    EXPECT_EQ(hands.status, 0) << hands.err;
    EXPECT_EQ(hands.out, kVoice1 + "[[Bar 1=Cn5,Dn5," + kVoice2 + kClosing);
    EXPECT_EQ(Run({piece, "--right", "1", "--left", "2", "--joined", "1-1"}).status, 1);
}

// Every name a MusicXML piece goes by is a piece: its own extension and its compressed form as
// well as ".xml"; the usage says so.
TEST_F(CliVoices, TakesAMusicXmlPieceUnderEachOfItsExtensions) {
    // All three names must give this same listing, since each file carries the same score.
    const std::string listing = kVoice1 + "[[Bar 1=Cn5,Dn5," + kVoice2 + kClosing;
    // Each file gets its own name, so all three sit side by side in the folder. The .mxl is built
    // by StoredMxl, with the score stored as "score.xml".
    for (const std::string& piece : {folder.Write("piece.xml", test::kTwoVoicesMusicXml),
                                     folder.Write("piece.musicxml", test::kTwoVoicesMusicXml),
                                     folder.Write("piece.mxl", test::StoredMxl("score.xml", test::kTwoVoicesMusicXml))}) {
        const ProgramRun run = Run({piece, "--right", "1", "--left", "2"});
        EXPECT_EQ(run.status, 0) << piece << ": " << run.err;
        EXPECT_EQ(run.out, listing) << piece;
    }
    const ProgramRun help = Run({"--help"});
    // The usage is the first line of the help. If the output holds no newline, find gives npos and
    // substr keeps all of it.
    const std::string usage = help.out.substr(0, help.out.find('\n'));
    // The trailing slash keeps ".mid" from being satisfied by ".midxml" alone. ".xml/" likewise
    // cannot match inside ".midxml/", where a "d", not a dot, comes before "xml".
    for (const char* extension : {".mid/", ".midxml", ".xml/", ".musicxml", ".mxl"})
        EXPECT_NE(usage.find(extension), std::string::npos) << usage;
}

TEST_F(CliVoices, ImportTakesTheSameOptions) {
    const std::string piece = folder.Write("piece.midxml", test::kTwoVoicesMidiXml);
    const ProgramRun run = Run({piece, "--right", "1", "--left", "2", "--joined", "2-2"}, "import");
    EXPECT_EQ(run.status, 0) << run.err;
    // The two SlotCount lines must appear adjacent and in this order somewhere in the import's
    // output: 4 slots for voice 0, then 1 for voice 1.
    EXPECT_NE(run.out.find("\nSlotCount 0 4\nSlotCount 1 1\n"), std::string::npos) << run.out;
    // import refuses a voice the piece lacks with the same status 1 as voices.
    EXPECT_EQ(Run({piece, "--right", "9"}, "import").status, 1);
}

TEST_F(CliVoices, PlayTakesTheSameOptions) {
    const std::string piece = folder.Write("piece.midxml", test::kTwoVoicesMidiXml);
    // A key above the split note, then one below it.
    const std::string taps = folder.Write("taps.txt", "0 90 46 64\n10 90 28 64\n");
    const ProgramRun hands = Run({piece, taps, "--right", "1", "--left", "2"}, "play");
    EXPECT_EQ(hands.status, 0) << hands.err;
    // With two hands, the upper key strikes the right hand's first note 0x48 (72, the C5 of the
    // listing), and the lower key strikes the left hand's 0x30 (48, C3). Both are struck at the
    // times of their taps.
    EXPECT_NE(hands.out.find("\n0 90 48 64\n10 90 30 64\n"), std::string::npos) << hands.out;
    // In All voices both keys play the right hand: the chord C5+C3, then D5.
    const ProgramRun oneHand = Run({piece, taps}, "play");
    // Without hand options, the first tap sounds both notes that start bar 1 at 0 ms, and the
    // second tap sounds D5 (0x4A, 74) at 10 ms.
    EXPECT_NE(oneHand.out.find("\n0 90 48 64\n0 90 30 64\n10 90 4A 64\n"), std::string::npos) << oneHand.out;
}

TEST_F(CliVoices, ListsAScoreDumpAsItIs) {
    // A dump is listed without conversion: one voice, one slot and one On of Gn4 give a single bar
    // holding Gn4.
    const std::string dump = folder.Write("piece.dump", "LastBar 1\nVoiceCount 1\nSlotCount 0 1\nBar 0 0 1 1\nOn 0 1 [Gn4-11]\n");
    const ProgramRun run = Run({dump});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kVoice1 + "[[Bar 1=Gn4," + kClosing);
}

}  // namespace
}  // namespace tap
