// tapaccordo-cli normalize IN OUT: writes the one-element-a-line text that the MusicXML reader
// reads, for any MusicXML file (plain or compressed), so a person can see what the reader sees.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "CliCommands.h"
#include "files/AtomicFile.h"
#include "files/PieceKinds.h"
#include "import/normalize/MusicXmlNormalizer.h"

namespace tap::cli {

int RunNormalize(const Args& args) {
    if (args.size() != 2) {
        std::cerr << "usage: tapaccordo-cli " << kNormalizeUsage << '\n';
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::cerr << "tapaccordo-cli: cannot open '" << args[0] << "'\n";
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const NormalizedMusicXml normal = NormalizeMusicXml(bytes);
    if (!normal.ok) {
        std::cerr << "tapaccordo-cli: " << args[0] << ": " << normal.error << '\n';
        return 1;
    }
    for (const std::string& notice : normal.notices) std::cerr << notice << '\n';
    AtomicWriteError error;
    if (!WriteFileAtomically(args[1], normal.text, error)) {
        std::cerr << "tapaccordo-cli: cannot write '" << args[1] << "': " << error.reason << '\n';
        return 1;
    }
    return 0;
}

const std::string kNormalizeUsage =
    "normalize IN OUT   write a MusicXML file (" + UsageExtensions(RowOfKind(PieceKind::MusicXml), ", ") +
    ") one element a line, as the reader reads it";

}  // namespace tap::cli
