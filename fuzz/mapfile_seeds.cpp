// Starting inputs for fuzz_mapfile: maps as the program writes them, as an editor on this system
// saves them, cut short, and with joined-bar numbers sharing lines or after blank ones.
#include "FuzzSeeds.h"

int main(int argc, char** argv) {
    const tap::fuzz::SeedFolder seeds(argc, argv);
    seeds.Write("three-bars.map", " 3 \r\n4\r\n 64 \r\n\r\n,2-15,3-15\r\n\r\n,1-100\r\n 0 \r\n 1 \r\n 1 \r\n 0 \r\n");
    seeds.Write("editor.map", "2\n3\n16\n\n,1-50\n\n1 0\n1\n");
    seeds.Write("tabs.map", " 1 \r\n4\r\n 64 \r\n\r\n,2-5\r\n\r\n \t\r\n1\t0\r\n");
    seeds.Write("short.map", " 5 \r\n4\r\n 64 \r\n\r\n");
    seeds.Write("no-piece.map", "\r\n\r\n 64 \r\n\r\n 0 \r\n");
    seeds.Write("negative.map", "-5 \r\n&H4\r\n 2.5 \r\n");
    seeds.Write("beyond.map", " 2001 \r\n4\r\n 64 \r\n");
    return 0;
}
