// Starting inputs for fuzz_numbers: the shapes of number the program meets in files and boxes.
#include "FuzzSeeds.h"

int main(int argc, char** argv) {
    const tap::fuzz::SeedFolder seeds(argc, argv);
    const char* const texts[] = {"  -12.5e3xyz", "&H7FFF", "&o777", "+.5", "1e400", "4.9e-324", "2.5", "-3.5",
                                 "0.1000000000000000055511151231257827", "&HFFFFFFFFFFFFFFFFFFFF", "1-100", " 64 "};
    int n = 0;
    for (const char* text : texts) seeds.Write("text" + std::to_string(++n), text);
    return 0;
}
