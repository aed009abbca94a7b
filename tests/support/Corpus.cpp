/*
 * Finds the corpus files the tests read, under the folder named by the TAPACCORDO_CORPUS_DIR
 * macro. A missing file or folder records a non-fatal test failure: the file's path is still
 * returned, and the folder is skipped, so the test goes on to report what else went wrong.
 */
#include "Corpus.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tap::test {

namespace fs = std::filesystem;

fs::path CorpusFolder() { return TAPACCORDO_CORPUS_DIR; }

fs::path CorpusFile(const std::string& name) {
    const fs::path path = CorpusFolder() / name;
    if (!fs::is_regular_file(path)) ADD_FAILURE() << "the corpus file " << path << " is missing";
    return path;
}

std::vector<fs::path> FilesWithExtensions(const std::vector<fs::path>& folders, const std::vector<std::string>& extensions) {
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder)) {
            ADD_FAILURE() << "the folder " << folder << " is missing";
            continue;
        }
        // Only the folder's own entries are listed, not those of its subfolders. The extension is
        // compared with its dot, so ".mid" matches and "mid" never does.
        for (const auto& entry : fs::directory_iterator(folder))
            if (std::ranges::find(extensions, entry.path().extension().string()) != extensions.end())
                files.push_back(entry.path());
    }
    // Sorted once across all folders, so the order does not depend on how the file system lists
    // entries.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> CorpusFiles(const std::vector<std::string>& extensions) {
    return FilesWithExtensions({CorpusFolder()}, extensions);
}

}  // namespace tap::test
