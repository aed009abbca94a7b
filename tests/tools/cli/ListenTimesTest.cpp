// Every note of every corpus piece, as `tapaccordo-cli listen` plays it, against the time the
// file itself writes for it (tests/support/WrittenNoteTimes, read apart from the program's
// readers): each struck note within 2 ms of its written time, nothing struck that is not written.
// A note a tap gathers into a chord begun a little earlier (within the chord window) and a
// unison of two voices struck once count as expected; a tie end and a note written to sound at
// no volume are not struck. A cue note is struck at its time like any other: the program plays
// every note the score shows, small or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "Corpus.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "WrittenNoteTimes.h"
#include "import/normalize/MxlArchive.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;

constexpr double kToleranceMs = 2;

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

WrittenPiece ReadWritten(const fs::path& path) {
    const std::string bytes = FileBytes(path);
    if (path.extension() == ".mid") return ReadWrittenMidi(bytes);
    if (path.extension() == ".mxl") {
        const MxlContents contents = UnpackMxl(bytes, std::size_t{64} << 20);
        if (!contents.ok) return WrittenPiece{false, contents.error, {}, 0, 0};
        return ReadWrittenMusicXml(contents.score);
    }
    return ReadWrittenMusicXml(bytes);
}

// The note-ons listen prints ("ms status pitch velocity", hexadecimal bytes): pitch -> times.
std::map<int, std::vector<double>> ListenedStarts(const std::string& out) {
    std::map<int, std::vector<double>> starts;
    std::istringstream lines(out);
    long long ms = 0;
    unsigned status = 0, pitch = 0, velocity = 0;
    for (std::string line; std::getline(lines, line);)
        if (std::sscanf(line.c_str(), "%lld %x %x %x", &ms, &status, &pitch, &velocity) == 4 &&
            (status & 0xF0) == 0x90 && velocity != 0)
            starts[static_cast<int>(pitch)].push_back(static_cast<double>(ms));
    return starts;
}

struct Tally {
    int onTime = 0;        // struck within 2 ms of the written time
    int inChord = 0;       // gathered into a chord begun within its window
    int unison = 0;        // a second voice on a pitch struck once
    int tieEnds = 0;       // held on, not struck: as written
    int silent = 0;        // written at no volume, not struck: as written
    int cue = 0;           // cue notes struck on time, as the program strikes every shown note
    int wrong = 0;         // struck elsewhere, or not at all
    int extra = 0;         // struck with no written note to answer
    std::string firstWrong;
};

Tally Compare(const WrittenPiece& written, std::map<int, std::vector<double>> listened) {
    Tally tally;
    std::map<int, std::vector<bool>> used;
    for (auto& [pitch, times] : listened) {
        std::sort(times.begin(), times.end());
        used[pitch].assign(times.size(), false);
    }
    std::vector<WrittenNote> notes = written.notes;
    std::stable_sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.ms < b.ms; });
    // The earliest listened start of pitch within [ms - before - 2 ms, ms + 2 ms]; -1 when none.
    // Written notes taken in time order, the earliest fitting start is never one a later note needs.
    auto earliest = [&](int pitch, double ms, double before, bool unusedOnly) {
        const std::vector<double>& times = listened[pitch];
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (unusedOnly && used[pitch][i]) continue;
            if (times[i] >= ms - before - kToleranceMs && times[i] <= ms + kToleranceMs) return static_cast<long>(i);
        }
        return -1L;
    };
    std::vector<const WrittenNote*> missed;
    for (const WrittenNote& note : notes) {
        if (note.silent) {
            ++tally.silent;
            continue;
        }
        if (!note.struck) {
            ++tally.tieEnds;
            continue;
        }
        const long at = earliest(note.pitch, note.ms, note.windowMs, true);
        if (at < 0) {
            missed.push_back(&note);
            continue;
        }
        used[note.pitch][static_cast<std::size_t>(at)] = true;
        if (std::abs(listened[note.pitch][static_cast<std::size_t>(at)] - note.ms) <= kToleranceMs)
            ++(note.cue ? tally.cue : tally.onTime);
        else ++tally.inChord;
    }
    for (const WrittenNote* note : missed) {
        if (earliest(note->pitch, note->ms, note->windowMs, false) >= 0) {
            ++tally.unison;
            continue;
        }
        ++tally.wrong;
        if (tally.firstWrong.empty())
            tally.firstWrong = "pitch " + std::to_string(note->pitch) + " written at " + std::to_string(note->ms) + " ms";
    }
    for (const auto& [pitch, flags] : used) tally.extra += static_cast<int>(std::count(flags.begin(), flags.end(), false));
    return tally;
}

class ListenTimes : public ::testing::TestWithParam<fs::path> {};

TEST_P(ListenTimes, EveryWrittenNoteSoundsWithin2MsOfItsTime) {
    const fs::path& piece = GetParam();
    const WrittenPiece written = ReadWritten(piece);
    ASSERT_TRUE(written.ok) << written.why;
    // A copy, as the converter's MidiXML is written beside the piece.
    TempFolder folder;
    const fs::path copy = folder.Path() / piece.filename();
    fs::copy_file(piece, copy);
    const ProgramRun run = RunProgram({TAPACCORDO_CLI, "listen", copy.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Tally tally = Compare(written, ListenedStarts(run.out));
    const int expected = tally.onTime + tally.cue + tally.inChord + tally.unison + tally.tieEnds + tally.silent;
    std::printf("%s: %zu written, %d on time, %d cue notes on time, %d in a chord window, %d unisons struck once, %d tie ends, "
                "%d silent, %d wrong, %d struck unwritten, %d grace notes\n",
                piece.filename().c_str(), written.notes.size(), tally.onTime, tally.cue, tally.inChord, tally.unison,
                tally.tieEnds, tally.silent, tally.wrong, tally.extra, written.graceNotes);
    EXPECT_EQ(expected, static_cast<int>(written.notes.size())) << "first: " << tally.firstWrong;
    EXPECT_EQ(tally.extra, 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, ListenTimes, ::testing::ValuesIn(CorpusFiles({".mid", ".xml", ".mxl"})),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.filename().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace tap::test
