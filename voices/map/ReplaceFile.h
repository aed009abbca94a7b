#pragma once
// Writing a whole file so that a reader sees either the old contents or the new ones, never a
// half-written mix: a failed save must not cost the player the map they already had.
#include <string>
#include <string_view>

namespace tap {

struct ReplaceFileResult {
    bool ok = false;
    std::string reason;  // why it failed, in the system's words; empty on success
};

// Writes content to a new file in path's folder, flushes it to the disk and renames it over
// path. On any failure the new file is removed and path is left as it was. A symbolic link at
// path is followed, so the file it names is replaced and the link stays. An existing file's
// permission bits are kept. Window thread (it blocks on the disk).
ReplaceFileResult ReplaceFileContents(const std::string& path, std::string_view content);

}  // namespace tap
