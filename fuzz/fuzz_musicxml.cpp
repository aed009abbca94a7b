// Any text, as the lines of a MusicXML file, through the reader, the tie joining and the grid
// slot building, in a hand mode the input may choose. The import must end with a score that
// keeps every rule the play engine relies on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "import/musicxml/MusicXmlReader.h"
#include "score/ScoreModel.h"
#include "score/TextLines.h"

namespace {

// The settings prefix the other import targets read (byte 0x01, then four bytes): of its bytes
// the reader takes only the first, the hand assignment, from the same table, its first entry
// being the all-voices mode. Any other input is read in all-voices mode.
std::string_view TakeHandMode(std::string_view data, tap::MusicXmlOptions& options) {
    if (data.size() < 5 || data[0] != '\x01') return data;
    static const char* const hands[][2] = {{"1-100", "0"},  {"1", "2-100"},   {"2-3", "1"},   {"0", "1-100"},
                                           {"5-2", "3"},    {"89-95", "1-88"}, {"-3", "abc"}, {"1-1", "1-1"}};
    const std::size_t choice = static_cast<unsigned char>(data[1]) % std::size(hands);
    options.allVoices = choice == 0;
    options.rightHandVoices = hands[choice][0];
    options.leftHandVoices = hands[choice][1];
    return data.substr(5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tap::MusicXmlOptions options;
    const std::string_view text =
        TakeHandMode(std::string_view(reinterpret_cast<const char*>(data), size), options);
    // The lines as the line reader gives them.
    std::vector<std::string> lines;
    tap::TextLines reader(text);
    for (std::string_view line; reader.Next(line);) lines.emplace_back(line);

    const tap::MusicXmlResult read = tap::ReadMusicXml(lines, options);
    const std::vector<std::string> broken = tap::CheckScoreInvariants(read.score);
    if (!broken.empty()) {
        std::fprintf(stderr, "broken: score rules after the import:\n");
        for (const auto& line : broken) std::fprintf(stderr, "%s\n", line.c_str());
        std::abort();
    }
    return 0;
}
