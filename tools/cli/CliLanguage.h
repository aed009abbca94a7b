#pragma once
// The tool speaks the person's language by its two streams: every line written to standard
// output and standard error passes through the text catalogue's tables (language/Catalogue),
// so the subcommands write their texts as the window's floors do, in one set of words. In the C
// or POSIX locale nothing is put between the streams and the terminal: the output stays byte
// for byte what scripts and tests read.
#include <iosfwd>

namespace tap {
struct Catalogue;
}

namespace tap::cli {

// Puts the streams in the environment's language for the rest of the run (language/
// PersonsLanguage); a line still open at the end is written then.
void SpeakPersonsLanguage();

// The same for one stream in catalogue's words (a test's stream); nothing for nullptr. The
// stream keeps the filter until Unfiltered.
void SpeakInCatalogue(std::ostream& stream, const Catalogue* catalogue);
void Unfiltered(std::ostream& stream);

}  // namespace tap::cli
