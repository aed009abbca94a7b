#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and whole-file helpers.
#include <string>
#include <vector>
#include <filesystem>

namespace tap::test {

class TempFolder {
public:
    TempFolder();  // named after the running test, so leftovers tell where they came from
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Writes text as the file name in the folder (made with its parents) and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& content);
// Names of everything in a folder, sorted: to see that a failed write left nothing behind.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace tap::test
