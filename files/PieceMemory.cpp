/*
 * Stores settings for each piece as key=value lines, in one file per piece under a user folder.
 * PieceMemoryPath names that file from the piece's normalised absolute path. ReadPieceMemory takes
 * a file only whole. WritePieceMemory writes only entries that pass the same key and value rules
 * and writes the file through WriteFileAtomically.
 */
#include "files/PieceMemory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "files/AtomicFile.h"
#include "files/DerivedFilePlaces.h"
#include "files/InputFile.h"

namespace tap {

namespace {

constexpr std::uint64_t kMaxMemoryBytes = 64 * 1024;
constexpr std::size_t kMaxValueBytes = 4096;

// A key is 1 to 64 ASCII letters; anything else, an empty key included, is rejected.
bool IsKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // On error the path is used as given; either way it is normalised, so "a/./b" and "a/b" name
    // the same memory file.
    return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

}  // namespace

std::string UserPiecesFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; otherwise the maps folder's last part is swapped, so
    // ".../tapaccordo/maps" becomes ".../tapaccordo/pieces".
    if (data != nullptr && data[0] == '/') return std::string(data) + "/tapaccordo/pieces";
    // The maps' folder sits beside, so the home's default is found the same way.
    const std::string maps = UserMapsFolder();
    return maps.substr(0, maps.rfind('/')) + "/pieces";
}

std::string PieceMemoryPath(const std::string& folder, const std::string& piecePath) {
    const std::string absolute = Absolute(piecePath);
    const auto slash = absolute.rfind('/');
    const std::string pieceFolder = slash == std::string::npos ? std::string() : absolute.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? absolute : absolute.substr(slash + 1);
    return folder + "/" + NameForFolder(pieceFolder, name + ".remembered");
}

bool RememberableValue(const std::string& text) {
    if (text.size() > kMaxValueBytes) return false;
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

PieceMemory ReadPieceMemory(const std::string& folder, const std::string& piecePath, std::string& note) {
    note.clear();
    const std::string path = PieceMemoryPath(folder, piecePath);
    std::error_code ec;
    // symlink_status makes a link whose target is gone count as present, so it is read and gives a
    // note rather than passing for no memory.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
    std::string text;
    std::string problem;
    if (!ReadInputFile(path, kMaxMemoryBytes, "remembered settings", text, problem)) {
        note = "What was remembered of this piece was ignored: " + problem;
        return {};
    }
    PieceMemory memory;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // A final newline ends the loop without an empty line, but an empty line inside the file
        // has no "=" and marks the whole file damaged.
        start = end + 1;
        // Splits at the first "=", so "loop=3=4" keeps the value "3=4".
        const auto equals = line.find('=');
        const std::string key = equals == std::string::npos ? line : line.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        // A key seen twice also counts as damage.
        if (equals == std::string::npos || !IsKey(key) || !RememberableValue(value) || memory.count(key) != 0) {
            note = "What was remembered of this piece was ignored: " + path + " is damaged";
            return {};
        }
        memory[key] = value;
    }
    return memory;
}

std::string WritePieceMemory(const std::string& folder, const std::string& piecePath, const PieceMemory& memory) {
    if (std::string problem = MakePrivateFolder(folder); !problem.empty()) return problem;
    std::string text;
    for (const auto& [key, value] : memory) {
        // Skips entries that ReadPieceMemory would reject, so one bad value does not cost the
        // whole file at the next read.
        if (!IsKey(key) || !RememberableValue(value)) continue;
        text += key + "=" + value + "\n";
    }
    AtomicWriteError error;
    if (WriteFileAtomically(PieceMemoryPath(folder, piecePath), text, error)) return {};
    return error.reason;
}

}  // namespace tap
