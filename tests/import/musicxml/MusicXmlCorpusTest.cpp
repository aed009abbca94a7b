#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "Corpus.h"
#include "files/FileLines.h"
#include "import/musicxml/MusicXmlReader.h"
#include "score/ScoreModel.h"

namespace tap {
namespace {

namespace fs = std::filesystem;

struct CorpusFile {
    const char* name;
    int lastBar;          // the number of the file's last bar
    bool rightHandNotes;  // notes in the layout the reader reads
};

// Bar numbers and layouts as the corpus's own facts give them. Read as lines, without the
// normaliser: a file on one line gives no notes, and notes without a voice go to voice 0.
const CorpusFile kFiles[] = {
    {"All-Dudes_mscore2.xml", 36, true},
    {"BWV-0773_captomusic_mxl2.0.xml", 27, true},
    {"Dynamic-Strings_mscore3.xml", 19, true},
    {"Echigo-Jishi_finale.xml", 47, true},
    {"Fugue-1_mscore3.xml", 29, true},
    {"Reunion_mscore3.xml", 22, true},
    {"Unclaimed-Gift_mscore4_mxl4.0.xml", 39, true},
    {"bruder-jakob_mml2musicxml_oneline.xml", 1, false},
    {"mock1_handwritten.xml", 3, false},
};

const CorpusFile* Expected(const std::string& name) {
    for (const CorpusFile& file : kFiles)
        if (name == file.name) return &file;
    return nullptr;
}

TEST(MusicXmlCorpus, EveryFileImportsWithinTimeAndKeepsTheScoreRules) {
    int imported = 0;
    for (const fs::path& path : test::CorpusFiles({".xml", ".XML"})) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        std::vector<std::string> told;
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadFileLines(path.string(), SteadyWaitClock(),
                                  [&told](std::string_view text) { told.emplace_back(text); }, lines));
        MusicXmlOptions options;
        options.fileName = name;
        // A reader that loops would hold the test forever: give it a generous time, then fail.
        auto import = std::async(std::launch::async, [&lines, &options] { return ReadMusicXml(lines, options); });
        if (import.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "the import of " << name << " does not end";
            std::quick_exit(1);
        }
        const MusicXmlResult read = import.get();
        ++imported;
        const auto problems = CheckScoreInvariants(read.score);
        std::string listed;
        for (const auto& problem : problems) listed += problem + "\n";
        EXPECT_TRUE(problems.empty()) << listed;
        EXPECT_TRUE(told.empty());
        EXPECT_TRUE(DiagnosticTexts(read.diagnostics).empty());
        EXPECT_EQ(read.status, "MusicXML File: " + name);
        if (const CorpusFile* file = Expected(name)) {
            EXPECT_EQ(read.score.LastBar, file->lastBar);
            EXPECT_EQ(read.score.SlotCount[0] > 0, file->rightHandNotes);
            EXPECT_NE(read.report.find("Measures:" + std::to_string(file->lastBar) + "\r\n"), std::string::npos);
        }
    }
    EXPECT_GT(imported, 0);
}

}  // namespace
}  // namespace tap
