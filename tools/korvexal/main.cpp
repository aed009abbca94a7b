// korvexal --MIDToX IN.mid OUT.midxml: turns a Standard MIDI File into MidiXML text.
// Exit status 0 when OUT was written, 1 when the input was refused or OUT could not be
// written (one line on stderr says why), 2 for a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/korvexal/SmfConverter.h"

namespace {

// Paths are outside input: a line break in one must not split the one-line message.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return out;
}

constexpr const char* Usage = "usage: korvexal --MIDToX IN.mid OUT.midxml";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::puts(Usage);
        return 0;
    }
    if (argc != 4 || std::string_view(argv[1]) != "--MIDToX") {
        std::fprintf(stderr, "%s\n", Usage);
        return 2;
    }
    const tap::ConvertOutcome outcome = tap::ConvertMidiFile(argv[2], argv[3]);
    if (!outcome.ok) {
        std::fprintf(stderr, "korvexal: %s: %s\n", Printable(argv[2]).c_str(), Printable(outcome.error).c_str());
        return 1;
    }
    return 0;
}
