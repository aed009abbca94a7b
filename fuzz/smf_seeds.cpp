// Writes the converter's test files, good and broken, as starting inputs for fuzz_smf.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/tools/korvexal/SmfFixtures.h"

// Takes exactly one argument, the output folder. Every good fixture and then every broken one is
// written there as NAME.mid.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: smf_seeds FOLDER\n");
        return 2;
    }
    // The raw bytes are written in binary mode. A file that cannot be created is skipped without
    // an error.
    auto write = [&](const std::string& name, const tap::smftest::Bytes& bytes) {
        std::ofstream(std::string(argv[1]) + "/" + name + ".mid", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (const auto& golden : tap::smftest::GoldenCases()) write(golden.name, golden.midi);
    for (const auto& broken : tap::smftest::BrokenCases()) write(broken.name, broken.midi);
    return 0;
}
