/*
 * Gives each test its own folder under the system temp folder, named for the process and the
 * running test, and removes it when the object goes. The whole-file helpers write and read bytes
 * unchanged and list a folder's entries.
 */
#pragma once
// A fresh folder per test for map files, removed afterwards, and whole-file helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tap::test {

class MapTestFolder {
public:
    MapTestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test processes apart. Parameterised test names hold '/', which
        // would make nested folders, so it is replaced.
        std::string name = std::string("tapaccordo-map-") + std::to_string(::getpid()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears whatever an earlier run with the same name left, so each test starts with an
        // empty folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~MapTestFolder() {
        // The error code keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    MapTestFolder(const MapTestFolder&) = delete;
    MapTestFolder& operator=(const MapTestFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteWholeFile(const std::string& path, const std::string& content) {
    // Binary mode keeps CRLF lines exactly as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names of everything in a folder, sorted, to see that a failed save left nothing behind.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tap::test
