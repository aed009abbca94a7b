#pragma once
// Writing starting inputs: each seeds program fills the folder named by its argument.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace tap::fuzz {

class SeedFolder {
public:
    SeedFolder(int argc, char** argv) {
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "seeds");
            std::exit(2);
        }
        folder_ = argv[1];
    }
    void Write(const std::string& name, std::string_view bytes) const {
        std::ofstream(folder_ + "/" + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The same input once more behind a settings prefix (see TakeSettings), so that the other
    // hand assignments and import options start from real pieces too.
    void WriteWithSettings(const std::string& name, std::string_view bytes) const {
        Write(name, bytes);
        static const char prefixes[][6] = {"\x01\x01\x00\x00\x00", "\x01\x02\x04\x02\x01", "\x01\x05\x06\x01\x03"};
        int n = 0;
        for (const char* prefix : prefixes) Write(name + ".s" + std::to_string(++n), std::string(prefix, 5) + std::string(bytes));
    }

private:
    std::string folder_;
};

}  // namespace tap::fuzz
