// Real files through the normaliser: those the reader always read keep their import to the
// byte, and every one gives notes.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Corpus.h"
#include "files/FileLines.h"
#include "import/musicxml/MusicXmlReader.h"
#include "import/normalize/MusicXmlNormalizer.h"
#include "score/LineIndex.h"
#include "score/LineTags.h"
#include "score/ScoreDump.h"

namespace tap {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The layout the reader was built for: no line opens two elements, and every note names its
// voice (the normaliser gives a note without one voice 1, where the reader alone carries on
// the voice read before).
bool InReaderLayout(const std::vector<std::string>& lines) {
    int notes = 0;
    int voices = 0;
    for (const std::string& line : lines) {
        if (line.find("<note>") != std::string::npos || line.find("<note ") != std::string::npos) ++notes;
        if (line.find("<voice>") != std::string::npos) ++voices;
        int starts = 0;
        for (std::size_t at = line.find('<'); at != std::string::npos && at + 1 < line.size(); at = line.find('<', at + 1))
            if (std::isalpha(static_cast<unsigned char>(line[at + 1]))) ++starts;
        if (starts > 1) return false;
    }
    return notes == voices;
}

std::string Import(const MusicXmlResult& read) { return read.report + "----\n" + WriteScoreDump(read.score); }

TEST(NormalizedCorpus, FilesTheReaderReadsAsTheyAreImportTheSameAndEveryFileGivesNotes) {
    const std::vector<fs::path> files =
        test::FilesWithExtensions({test::CorpusFolder(), TAPACCORDO_DEMO_DIR}, {".xml", ".musicxml", ".mxl"});
    int compared = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        MusicXmlOptions options;
        options.fileName = path.filename().string();
        const NormalizedMusicXml normal = NormalizeMusicXml(Bytes(path));
        ASSERT_TRUE(normal.ok) << normal.error;
        // The reader passes over lines by the tag bits the normaliser noted: they must be what
        // is in the lines.
        LineIndex noted = normal.lines;
        const std::vector<TagBits> tags = noted.TakeTags();
        ASSERT_EQ(tags.size(), noted.size());
        for (std::size_t i = 0; i < noted.size(); ++i) ASSERT_EQ(tags[i], TagsIn(noted[i])) << noted[i];
        const MusicXmlResult normalized = ReadMusicXmlLines(normal.lines, options);
        EXPECT_GT(normalized.counts.stored, 0);
        EXPECT_GT(normalized.score.SlotCount[0] + normalized.score.SlotCount[1], 0);
        if (path.extension() == ".mxl") continue;
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadFileLines(path.string(), SteadyWaitClock(), [](std::string_view) {}, lines));
        const MusicXmlResult direct = ReadMusicXml(lines, options);
        if (!InReaderLayout(lines)) continue;
        EXPECT_GT(direct.counts.stored, 0);
        ++compared;
        EXPECT_EQ(Import(normalized), Import(direct));
    }
    EXPECT_GE(compared, 7);
}

}  // namespace
}  // namespace tap
