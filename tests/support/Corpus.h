#pragma once
// The corpus of real pieces written by other programs (tests/corpus; where each file comes from
// and its licence: PROVENANCE.md there). The corpus is part of the project, so a file a test
// asks for and does not find fails that test.
#include <filesystem>
#include <string>
#include <vector>

namespace tap::test {

std::filesystem::path CorpusFolder();

// The corpus file of this name.
std::filesystem::path CorpusFile(const std::string& name);

// The files of the folders whose extension is one of those given, sorted by path.
std::vector<std::filesystem::path> FilesWithExtensions(const std::vector<std::filesystem::path>& folders,
                                                       const std::vector<std::string>& extensions);

// The corpus files whose extension is one of those given, sorted by path.
std::vector<std::filesystem::path> CorpusFiles(const std::vector<std::string>& extensions);

}  // namespace tap::test
