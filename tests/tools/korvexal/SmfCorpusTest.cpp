// Every MIDI file of the corpus converts, and the reader finds in the MidiXML what an
// independent reading of the same file (facts.json beside the files) found in it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Corpus.h"
#include "ReaderRules.h"
#include "formats/MidiXmlFormat.h"
#include "tools/korvexal/MidiXmlWriter.h"
#include "tools/korvexal/SmfParser.h"

namespace tap::smftest {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The facts of one file: the text of its object in facts.json, which holds one object per
// file, each closed by a line " }".
class Facts {
public:
    Facts(const std::string& json, const std::string& file) {
        const auto start = json.find("\"" + file + "\": {");
        if (start == std::string::npos) return;
        object_ = json.substr(start, json.find("\n }", start) - start);
    }
    bool Found() const { return !object_.empty(); }
    long long Number(const std::string& key) const {
        const auto at = object_.find("\"" + key + "\": ");
        return at == std::string::npos ? -1 : std::stoll(object_.substr(at + key.size() + 4));
    }
    // The numbers of an array value in order, nesting flattened.
    std::vector<int> Numbers(const std::string& key) const {
        std::vector<int> numbers;
        auto at = object_.find("\"" + key + "\": ");
        if (at == std::string::npos) return numbers;
        int depth = 0;
        for (at += key.size() + 4; at < object_.size(); ++at) {
            const char c = object_[at];
            if (c == '[') ++depth;
            if (c == ']' && --depth == 0) break;
            if (std::isdigit(static_cast<unsigned char>(c))) {
                std::size_t used = 0;
                numbers.push_back(std::stoi(object_.substr(at), &used));
                at += used - 1;
            }
        }
        return numbers;
    }

private:
    std::string object_;
};

TEST(Corpus, EveryMidiFileConvertsToWhatTheReaderExpects) {
    const std::string facts = ReadAll(test::CorpusFile("facts.json"));
    int converted = 0;
    for (const fs::path& path : test::CorpusFiles({".mid"})) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        const std::string raw = ReadAll(path);
        const SmfParseResult parsed = ParseSmf(std::span(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
        ASSERT_TRUE(parsed.ok) << parsed.error;
        const std::string text = ToMidiXml(parsed.file);
        ++converted;

        for (const std::string& line : Lines(text)) {
            for (char c : line) ASSERT_GE(static_cast<unsigned char>(c), 0x20) << line;
        }
        const ReaderView view = ReadAsTheReaderDoes(text);
        for (const std::string& trackName : view.trackNames) EXPECT_EQ(UnescapeMidiXmlText(trackName).find('<'), std::string::npos);

        const Facts fact(facts, name);
        if (!fact.Found()) continue;  // a file added without its facts still has to convert
        EXPECT_EQ(parsed.file.format, fact.Number("format"));
        EXPECT_EQ(view.ticksPerCrotchet, fact.Number("ticks_per_beat"));
        EXPECT_EQ(view.tracks, fact.Number("tracks"));
        EXPECT_EQ(view.tracksWithNoteOn, fact.Number("tracks_with_note_on"));
        EXPECT_EQ(view.noteOnsSounding, fact.Number("note_on_vel_gt0"));
        EXPECT_EQ(view.noteOnsSilent, fact.Number("note_on_vel0"));
        EXPECT_EQ(view.noteOffs, fact.Number("note_off"));
        EXPECT_EQ(view.highestTick, fact.Number("max_tick"));
        std::vector<int> signatures;
        for (const auto& s : view.timeSignatures) signatures.insert(signatures.end(), s.begin(), s.end());
        EXPECT_EQ(signatures, fact.Numbers("time_signatures"));
        long long sysex = 0;
        for (const std::string& line : Lines(text)) sysex += Has(line, "Type=\"SysEx\"") ? 1 : 0;
        EXPECT_EQ(sysex, fact.Number("sysex_events"));
    }
    EXPECT_GT(converted, 0) << "the corpus holds no .mid file";
}

}  // namespace
}  // namespace tap::smftest
