// Every MIDI file of the corpus and the demo, read against its own time signatures: each note
// start belongs to the bar the file's time signatures give its tick (4/4 before the first one
// and in a file without any), and the imported piece must hold the same pitches in each bar.
// The file is parsed here independently of the reader, straight from its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Corpus.h"
#include "ScoreChords.h"
#include "TempFolder.h"
#include "import/midixml/MidiXmlReader.h"
#include "score/PitchCodes.h"
#include "tools/korvexal/SmfConverter.h"
#include "tools/korvexal/SmfParser.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;

using PitchesByBar = std::map<int, std::set<int>>;

struct WrittenBars {
    PitchesByBar pitches;
    // Ticks that more than one track gives a time signature of its own, with what each says.
    std::vector<std::string> contradictions;
};

// The bars as the file writes them. Time signatures of every track count at their tick (the
// tracks share one time line); at a tick given twice the first one read counts.
WrittenBars BarsAsWritten(const std::vector<std::uint8_t>& bytes) {
    WrittenBars written;
    const SmfParseResult parsed = ParseSmf(bytes);
    if (!parsed.ok) return written;
    const SmfFile& file = parsed.file;
    const std::int64_t crotchet = file.TicksPerCrotchetField();
    std::map<std::int64_t, std::pair<std::int64_t, std::string>> signatures;  // tick: bar length, "n/d"
    std::vector<std::pair<std::int64_t, int>> starts;                        // tick, note
    for (const SmfTrack& track : file.tracks) {
        std::int64_t tick = 0;
        for (const SmfEvent& event : track.events) {
            tick += event.deltaTicks;
            const auto data = file.Data(event);
            if (event.kind == SmfEventKind::Meta && event.metaType == 0x58 && data.size() >= 2) {
                const std::string said = std::to_string(data[0]) + "/" + std::to_string(1 << data[1]);
                const auto [at, added] =
                    signatures.try_emplace(tick, crotchet * 4 * data[0] / (std::int64_t{1} << data[1]), said);
                if (!added && at->second.second != said)
                    written.contradictions.push_back("tick " + std::to_string(tick) + ": " + at->second.second +
                                                     " and " + said);
            }
            if (event.kind == SmfEventKind::Channel && (event.status & 0xF0) == 0x90 && data.size() >= 2 &&
                data[1] != 0 && data[0] >= 12)
                starts.emplace_back(tick, data[0]);
        }
    }
    if (!signatures.contains(0)) signatures.emplace(0, std::pair{crotchet * 4, std::string("4/4")});
    // A signature a few ticks (within a 64th of a crotchet) after a bar line is meant at it.
    const std::int64_t late = crotchet / 64;
    for (auto r = std::next(signatures.begin()); r != signatures.end();) {
        const auto before = std::prev(r);
        const std::int64_t length = before->second.first;
        const std::int64_t off = length > 0 ? (r->first - before->first) % length : 0;
        if (off > 0 && off <= late) {
            const auto row = r->second;
            const std::int64_t at = r->first - off;
            r = signatures.erase(r);
            signatures.insert_or_assign(at, row);
        } else {
            ++r;
        }
    }
    for (const auto& [tick, note] : starts) {
        auto row = std::prev(signatures.upper_bound(tick));
        // A bar of no length begins where its signature stands and holds nothing.
        const auto bars = [](std::int64_t span, std::int64_t length) {
            return length > 0 ? span / length : 0;
        };
        int bar = 1;
        for (auto r = signatures.begin(); r != row; ++r) {
            const std::int64_t span = std::next(r)->first - r->first;
            bar += static_cast<int>(bars(span + r->second.first - 1, r->second.first));  // a short bar still counts
        }
        bar += static_cast<int>(bars(tick - row->first, row->second.first));
        written.pitches[bar].insert(note);
    }
    return written;
}

// The pitches of each bar of the imported piece (every voice in the right hand).
PitchesByBar BarsAsImported(const ScoreModel& score) {
    PitchesByBar bars;
    for (const auto& [bar, presses] : ChordsByBar(score, kRightHand))
        for (const std::string& pitches : presses)
            if (bar >= 1)
                for (const int key : Keys(pitches)) bars[bar].insert(key);
    return bars;
}

std::string Names(const std::set<int>& notes) {
    std::string text;
    for (int note : notes) text += NoteToPitchCode(note) + " ";
    return text;
}

TEST(MidiBars, EveryMidiFileImportsBarForBarAsItsTimeSignaturesWriteIt) {
    const std::vector<fs::path> files =
        FilesWithExtensions({CorpusFolder(), fs::path(TAPACCORDO_SOURCE_DIR) / "data/demo"}, {".mid"});
    ASSERT_FALSE(files.empty()) << "no MIDI file in the corpus or the demo";
    TempFolder work;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const WrittenBars written = BarsAsWritten(bytes);
        for (const std::string& said : written.contradictions)
            std::cout << path.filename().string() << ": time signatures differ at " << said
                      << "; the first read counts\n";

        const std::string text = (work.Path() / "piece.midxml").string();
        ASSERT_TRUE(ConvertMidiFile(path.string(), text).ok);
        std::ifstream midiXml(text, std::ios::binary);
        MidiXmlOptions options;
        options.TimeUnitsPerBar.clear();  // as an open leaves it for a piece without a map
        const MidiXmlResult result = ReadMidiXml(midiXml, options);
        ASSERT_TRUE(result.read);
        const PitchesByBar imported = BarsAsImported(result.score);

        int wrong = 0, agreeing = 0;
        const int lastBar = std::max(written.pitches.empty() ? 0 : written.pitches.rbegin()->first,
                                     imported.empty() ? 0 : imported.rbegin()->first);
        for (int bar = 1; bar <= lastBar; ++bar) {
            const std::set<int> none;
            const auto w = written.pitches.find(bar);
            const auto i = imported.find(bar);
            const std::set<int>& want = w == written.pitches.end() ? none : w->second;
            const std::set<int>& got = i == imported.end() ? none : i->second;
            if (want == got) ++agreeing;
            if (want != got) {
                if (++wrong <= 3) ADD_FAILURE() << path.filename().string() << " bar " << bar << ": written " << Names(want) << "| imported " << Names(got);
            }
        }
        std::cout << path.filename().string() << ": " << agreeing << " of " << lastBar << " bars agree\n";
    }
}

}  // namespace
}  // namespace tap::test
