// The korvexal executable as the open command starts it: an argument vector, an exit status,
// one line on stderr, and an output file that is whole or absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "SmfFixtures.h"

namespace tap::smftest {
namespace {

namespace fs = std::filesystem;

// Only the status and standard error are kept, since the program's result is the file it writes.
// The status stays -1 when the program never ran.
struct Outcome {
    int status = -1;
    std::string stderrText;
};

class KorvexalProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array, not a
        // string literal. Each test gets its own new folder.
        char pattern[] = "/tmp/korvexal-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    // Removes the folder and whatever the program left in it, so one test's files never reach the
    // next.
    void TearDown() override { fs::remove_all(folder_); }

    // The temporary ofstream truncates any file of that name and closes at the end of the
    // statement. The bytes are therefore complete on disk before the program runs, and a second
    // Write of the same name replaces the first.
    fs::path Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The executable is looked for under the build tree's bin folder. Standard output is dropped.
    Outcome Korvexal(const std::vector<std::string>& args) {
        const std::string program = std::string(TAPACCORDO_BINARY_DIR) + "/bin/korvexal";
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        const test::ProgramRun run = test::RunProgram(words);
        EXPECT_NE(run.status, -1) << program << " did not start";
        return {run.status, run.err};
    }

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Files of the folder other than the ones named.
    std::vector<std::string> Others(const std::vector<std::string>& known) {
        // Lists every entry of the folder, files and subfolders alike, in directory order. The
        // tests compare it with an empty vector, so that order never matters, and any temporary
        // file the program leaves behind shows up here.
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
        }
        return others;
    }

    fs::path folder_;
};

// The output must match the golden MidiXML byte for byte, and nothing beyond the input and the
// output may remain.
TEST_F(KorvexalProgram, WritesTheMidiXmlOfAGoodFileAndNothingElse) {
    const GoldenCase golden = Golden("Format1EveryChannelMessageAndAnUnknownChunkSkipped");
    const fs::path in = Write("song.mid", golden.midi);
    const Outcome run = Korvexal({"--MIDToX", in.string(), (folder_ / "song.midxml").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderrText, "");
    EXPECT_EQ(Contents(folder_ / "song.midxml"), golden.midiXml);
    EXPECT_EQ(Others({"song.mid", "song.midxml"}), std::vector<std::string>{});
}

TEST_F(KorvexalProgram, ReplacesAnOlderOutputWhole) {
    const GoldenCase golden = Golden("Format0RunningStatusAndBothNoteEnds");
    const fs::path in = Write("song.mid", golden.midi);
    // A 100000-byte older output that is longer than the new one. Overwriting it in place would
    // leave a tail of 'x' that the equality check would catch.
    Write("song.midxml", Str(std::string(100000, 'x')));
    EXPECT_EQ(Korvexal({"--MIDToX", in.string(), (folder_ / "song.midxml").string()}).status, 0);
    EXPECT_EQ(Contents(folder_ / "song.midxml"), golden.midiXml);
}

TEST_F(KorvexalProgram, RefusesEveryBrokenFileWithOneLineAndNoOutput) {
    // broken.mid is rewritten for each case. Every refusal must give status 1 and a message that
    // starts with "korvexal: " and holds the case's reason. The message must end in exactly one
    // newline, and neither broken.midxml nor any other file may be left.
    for (const BrokenCase& broken : BrokenCases()) {
        const fs::path in = Write("broken.mid", broken.midi);
        const Outcome run = Korvexal({"--MIDToX", in.string(), (folder_ / "broken.midxml").string()});
        EXPECT_EQ(run.status, 1) << broken.name;
        EXPECT_TRUE(run.stderrText.starts_with("korvexal: ")) << run.stderrText;
        EXPECT_NE(run.stderrText.find(broken.why), std::string::npos) << run.stderrText;
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
        EXPECT_EQ(Others({"broken.mid"}), std::vector<std::string>{}) << broken.name;
    }
}

TEST_F(KorvexalProgram, LeavesAnOlderOutputAloneWhenTheInputIsBroken) {
    // The first broken case suffices here: the check is that the older output keeps its five
    // bytes, not why the input fails.
    const fs::path in = Write("song.mid", BrokenCases()[0].midi);
    Write("song.midxml", Str("older"));
    EXPECT_EQ(Korvexal({"--MIDToX", in.string(), (folder_ / "song.midxml").string()}).status, 1);
    EXPECT_EQ(Contents(folder_ / "song.midxml"), "older");
}

TEST_F(KorvexalProgram, KeepsItsMessageOnOneLineWhenAPathHoldsALineBreak) {
    // The input's name holds a line break. The newline count must still be one, so the break
    // cannot reach standard error as it stands.
    const fs::path in = Write("bad\nname.mid", BrokenCases()[0].midi);
    const Outcome run = Korvexal({"--MIDToX", in.string(), (folder_ / "out.midxml").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
}

struct FileFault {
    const char* name;
    // A word starting "FOLDER" has those six letters replaced by the folder's path
    // ("FOLDER/none.mid" becomes <folder>/none.mid), which is what substr(6) does.
    std::vector<std::string> args;  // "IN" and "FOLDER" are replaced
    int status;
    const char* message;
};

// Usage errors end with status 2 and file faults with status 1. Each reason is matched as a
// substring, and in no case may a new file appear beside song.mid.
TEST_F(KorvexalProgram, AnswersCommandLineAndFileFaultsWithAStatusAndAReason) {
    const fs::path in = Write("song.mid", Golden("Format0RunningStatusAndBothNoteEnds").midi);
    const std::vector<FileFault> faults = {
        {"NoArguments", {}, 2, "usage: korvexal --MIDToX"},
        {"OtherSwitch", {"--XToMID", "IN", "FOLDER/out.midxml"}, 2, "usage: korvexal --MIDToX"},
        {"MissingOutput", {"--MIDToX", "IN"}, 2, "usage: korvexal --MIDToX"},
        {"MissingInput", {"--MIDToX", "FOLDER/none.mid", "FOLDER/out.midxml"}, 1, "cannot open the MIDI file"},
        {"InputIsAFolder", {"--MIDToX", "FOLDER", "FOLDER/out.midxml"}, 1, "not a regular file"},
        {"OutputFolderMissing", {"--MIDToX", "IN", "FOLDER/none/out.midxml"}, 1, "cannot create a file in the output folder"},
        {"OutputIsTheInput", {"--MIDToX", "IN", "IN"}, 1, "the MIDI file itself"},
        {"OutputIsAFolder", {"--MIDToX", "IN", "FOLDER"}, 1, "the output path cannot be replaced: Is a directory"},
    };
    for (const FileFault& fault : faults) {
        std::vector<std::string> args;
        for (std::string a : fault.args) {
            if (a == "IN") a = in.string();
            if (a.starts_with("FOLDER")) a = folder_.string() + a.substr(6);
            args.push_back(a);
        }
        const Outcome run = Korvexal(args);
        EXPECT_EQ(run.status, fault.status) << fault.name;
        EXPECT_NE(run.stderrText.find(fault.message), std::string::npos) << fault.name << ": " << run.stderrText;
        EXPECT_EQ(Others({"song.mid"}), std::vector<std::string>{}) << fault.name;
    }
    // After every fault, including the one naming the input as the output, song.mid still has the
    // golden file's size.
    EXPECT_EQ(Contents(in).size(), Golden("Format0RunningStatusAndBothNoteEnds").midi.size());
}

// The program refuses a MIDI file past the same cap before starting the converter; the
// converter names the file's own size, not the part of it that it would have read.
TEST_F(KorvexalProgram, RefusesAFilePastTheMidiCapWithItsTrueSizeAndNoOutput) {
    // 80 << 20 is 83886080 bytes, past the 67108864-byte (64 << 20) cap named in the message.
    const fs::path in = Write("huge.mid", Golden("Format0RunningStatusAndBothNoteEnds").midi);
    fs::resize_file(in, (std::uintmax_t{80} << 20));  // sparse: no disk is used
    const Outcome run = Korvexal({"--MIDToX", in.string(), (folder_ / "huge.midxml").string()});
    EXPECT_EQ(run.status, 1);
    // The message must give the file's full size rather than the number of bytes read up to the
    // cap.
    EXPECT_NE(run.stderrText.find("file of 83886080 bytes is larger than the 67108864 bytes"), std::string::npos)
        << run.stderrText;
    EXPECT_EQ(Others({"huge.mid"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace tap::smftest
