// Starting inputs for fuzz_midixml: the converter's test files and the corpus's MIDI files
// turned into MidiXML text by the converter's own parser and writer, and the reader's fixtures.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzSeeds.h"
#include "tests/support/MidiXmlPiece.h"
#include "tests/tools/korvexal/SmfFixtures.h"
#include "tools/korvexal/MidiXmlWriter.h"
#include "tools/korvexal/SmfParser.h"

int main(int argc, char** argv) {
    const tap::fuzz::SeedFolder seeds(argc, argv);
    auto convert = [&](const std::string& name, const std::vector<std::uint8_t>& midi) {
        const tap::SmfParseResult parsed = tap::ParseSmf(midi);
        if (parsed.ok) seeds.WriteWithSettings(name + ".midxml", tap::ToMidiXml(parsed.file));
    };
    for (const auto& golden : tap::smftest::GoldenCases()) convert(golden.name, golden.midi);

    // A missing corpus throws and ends the program: the corpus is part of the project.
    for (const auto& entry : std::filesystem::directory_iterator(TAPACCORDO_CORPUS_DIR)) {
        if (entry.path().extension() != ".mid") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        convert(entry.path().stem().string(), bytes);
    }

    using tap::test::TrackText;
    seeds.WriteWithSettings("chords.midxml",
                            tap::test::MidiXmlText(96, {TrackText().Name("Upper").TimeSignature(3, 2).On(0, 60).On(0, 64).Off(96, 60).Off(0, 64),
                                                        TrackText().Name("Lower").On(0, 48).On(2, 52).Off(190, 48).Off(0, 52)}));
    seeds.WriteWithSettings("signatures.midxml",
                            tap::test::MidiXmlText(4, {TrackText().TimeSignature(4, 2).On(0, 72).Off(16, 72).TimeSignature(5, 3).On(0, 74, 0).On(3, 11).Off(10, 200)}));
    return 0;
}
