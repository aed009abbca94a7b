// Starting inputs for fuzz_musicxml: scores built from the reader's fixtures (ties across bars,
// chords, voices behind a backup, two parts); the corpus of real files adds its own.
#include "FuzzSeeds.h"
#include "tests/support/MusicXmlPiece.h"

int main(int argc, char** argv) {
    const tap::fuzz::SeedFolder seeds(argc, argv);
    using namespace tap::test;
    const std::string tied =
        Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 4, 1) + Note("E", 4, 4, 1, false, TieStart())) +
        Bar("<measure number=\"2\">", Note("E", 4, 2, 1, false, TieStopStart()) + Note("G", 4, 2, 1, true) +
                                          Note("", 4, 4, 1) + Backup(8) + Note("C", 3, 8, 2));
    seeds.WriteWithSettings("tied.xml", Score(Part("P1", tied)));
    const std::string second =
        Bar("<measure number=\"1\">", Attributes(4, 3, 8) + Note("F", 5, 6, 1, false, "", 1) + Note("B", 2, 0, 3, false, "", -2));
    seeds.WriteWithSettings("two-parts.xml", Score(Part("P1", tied) + Part("P2", second)));
    return 0;
}
