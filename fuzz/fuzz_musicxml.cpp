// Any text, as the lines of a MusicXML file, through the reader, the tie joining and the grid
// slot building, under settings the input may choose. The import must end with a score that
// keeps every rule the play engine relies on.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "import/musicxml/MusicXmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tap::fuzz::ReusedProgram program;
    tap::Program& p = program.Fresh();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = tap::fuzz::TakeSettings(p, text);
    p.FileLines = tap::fuzz::SplitLines(text);
    tap::ReadMusicXmlLines(p);
    tap::fuzz::RequireScoreInvariants(p.score);
    return 0;
}
