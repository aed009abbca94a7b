// tapaccordo-cli normalize IN OUT: writes the one-element-a-line text that the MusicXML reader
// reads, for any MusicXML file (plain or compressed), so a person can see what the reader sees.
#include <iostream>
#include <string>

#include "CliArgs.h"
#include "CliCommands.h"
#include "CliOutputFile.h"
#include "files/AtomicFile.h"
#include "files/InputFile.h"
#include "files/PieceKinds.h"
#include "import/normalize/MusicXmlNormalizer.h"

namespace tap::cli {

// Exit status 2 for a wrong command line and 1 when reading, normalizing or writing fails.
int RunNormalize(const Args& args) {
    // Option words are looked for before the count, so a stray option is reported as such even
    // when the number of files is also wrong.
    for (const std::string& arg : args) {
        if (IsOptionWord(arg)) {
            std::cerr << "tapaccordo-cli normalize: " << NotAnOptionOf("normalize", arg)
                      << "\nusage: tapaccordo-cli " << kNormalizeUsage << '\n';
            return 2;
        }
    }
    if (args.size() != 2) {
        std::cerr << "tapaccordo-cli normalize: " << WrongFiles("normalize", "IN and OUT", args.size())
                  << "\nusage: tapaccordo-cli " << kNormalizeUsage << '\n';
        return 2;
    }
    // Checked before IN is read, so OUT naming the same file leaves it untouched.
    if (!OutputSparesInputs(args[1], {args[0]}, "normalize")) return 1;
    std::string bytes;
    std::string problem;
    // Reads at most kMaxMusicXmlBytes; problem names the file and why it failed.
    if (!ReadInputFile(args[0], kMaxMusicXmlBytes, "MusicXML file", bytes, problem)) {
        std::cerr << "tapaccordo-cli normalize: " << problem << '\n';
        return 1;
    }
    const NormalizedMusicXml normal = NormalizeMusicXml(bytes);
    if (!normal.ok) {
        std::cerr << "tapaccordo-cli: " << args[0] << ": " << normal.error << '\n';
        return 1;
    }
    AtomicWriteError error;
    // error.reason holds the cause printed below.
    if (!WriteFileAtomically(args[1], normal.lines.Text(), error)) {
        std::cerr << "tapaccordo-cli: cannot write '" << args[1] << "': " << error.reason << '\n';
        return 1;
    }
    return 0;
}

// Lists only the MusicXML row's extensions, joined by ", ".
const std::string kNormalizeUsage =
    "normalize IN OUT   write a MusicXML file (" + UsageExtensions(RowOfKind(PieceKind::MusicXml), ", ") +
    ") one element a line, as the reader reads it";

}  // namespace tap::cli
