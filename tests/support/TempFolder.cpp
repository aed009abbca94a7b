/*
 * Makes a per-test folder under the system temp directory and removes it on destruction. The free
 * functions read, write and list files in binary mode for the tests.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace tap::test {

TempFolder::TempFolder() {
    // Counts folders across the whole process, so two TempFolders in one test still get different
    // names.
    static std::atomic<int> counter{0};
    std::string name = "tapaccordo-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) name += std::string("-") + info->name();
    // A parameterised test's name holds '/', which would otherwise nest the folder.
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears a leftover of the same name before creating the folder.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps the destructor from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& text) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    WriteWholeFile(file, text);
    return file.string();
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tap::test
