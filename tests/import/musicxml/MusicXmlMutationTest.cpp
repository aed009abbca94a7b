#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "MusicXmlPiece.h"
#include "import/musicxml/MusicXmlReader.h"

namespace tap {
namespace {

using test::Attributes;
using test::Backup;
using test::Bar;
using test::Note;
using test::Part;
using test::Score;
using test::TieStart;
using test::TieStop;

// Two parts with chords, a backup, rests and ties over bar lines: every rule of the reader
// has something to act on.
std::vector<std::string> Sample() {
    const std::string bars =
        Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 4, 1) + Note("E", 4, 4, 1, true) +
                                          Note("G", 4, 4, 1, false, TieStart()) + Backup(8) + Note("", 0, 2, 2) +
                                          Note("C", 3, 6, 2)) +
        Bar("<measure number=\"2\">", Note("G", 4, 4, 1, false, TieStop()) + Note("A", 4, 4, 1, false, "", 1) +
                                          Backup(8) + Note("F", 3, 8, 2));
    return test::SplitLines(Score(Part("P1", bars) + Part("P2", bars)));
}

// Lines dropped, doubled, swapped or given other numbers, as a damaged or unusual file would
// have them: whatever the lines say, the reader ends, writes inside its tables and leaves a
// score that keeps the model's rules.
TEST(DamagedMusicXml, NeverBreaksTheScoreRules) {
    const std::vector<std::string> sample = Sample();
    const char* numbers[] = {"0", "-3", "4000", "1e300", "2.5", "99", "32768", "nan", "&HFFFF", ""};
    std::mt19937 random(20261213);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines = sample;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int change = 0; change < changes && !lines.empty(); ++change) {
            const std::size_t at = random() % lines.size();
            switch (random() % 4) {
                case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
                case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]); break;
                case 2:
                    if (at + 1 < lines.size()) std::swap(lines[at], lines[at + 1]);
                    break;
                default: {
                    std::string& line = lines[at];
                    const auto close = line.find('>');
                    const auto open = close == std::string::npos ? std::string::npos : line.find('<', close);
                    if (open != std::string::npos)
                        line = line.substr(0, close + 1) + numbers[random() % std::size(numbers)] + line.substr(open);
                }
            }
        }
        // Both hand modes: the ranges decide which grids the notes reach.
        for (const bool allVoices : {true, false}) {
            MusicXmlOptions options;
            options.allVoices = allVoices;
            options.rightHandVoices = "1";
            options.leftHandVoices = "2-100";
            const MusicXmlResult read = ReadMusicXml(lines, options);
            const auto problems = CheckScoreInvariants(read.score);
            ASSERT_TRUE(problems.empty()) << "round " << round << ": " << problems.front();
            ASSERT_GE(read.score.LastBar, 0);
            ASSERT_LE(read.score.VoiceCount, kMaxCodedVoice);
        }
    }
}

}  // namespace
}  // namespace tap
