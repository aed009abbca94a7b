// Any bytes as a MusicXML file, plain or compressed, through the normaliser and then the
// reader. The normaliser must refuse or rewrite every input within bounded memory (the run's
// RSS limit catches expansion), and what it writes must read to a score that keeps every
// rule the play engine relies on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "import/musicxml/MusicXmlReader.h"
#include "import/normalize/MusicXmlNormalizer.h"
#include "score/ScoreModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tap::NormalizeLimits limits;
    limits.maxUnpacked = std::size_t{16} << 20;
    const tap::NormalizedMusicXml normal =
        tap::NormalizeMusicXml(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (!normal.ok) {
        if (normal.error.empty()) {
            std::fprintf(stderr, "broken: refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    const tap::MusicXmlResult read = tap::ReadMusicXmlLines(normal.lines, tap::MusicXmlOptions{});
    const std::vector<std::string> broken = tap::CheckScoreInvariants(read.score);
    if (!broken.empty()) {
        std::fprintf(stderr, "broken: score rules after the import:\n");
        for (const auto& line : broken) std::fprintf(stderr, "%s\n", line.c_str());
        std::abort();
    }
    return 0;
}
