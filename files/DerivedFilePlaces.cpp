/*
 * Decides where files derived from a piece are written: beside the piece when its folder is
 * writable, otherwise in a per-user folder taken from the XDG variables. There the name gets an
 * 8-digit hex FNV-1a hash of the piece's absolute folder, so same-named files from different
 * folders do not collide. MakePrivateFolder creates each missing level of such a folder with mode
 * 0700.
 */
#include "files/DerivedFilePlaces.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tap {
namespace {

namespace fs = std::filesystem;

std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// An XDG variable counts only when it holds an absolute path; otherwise the home's default.
// Without HOME, the home the system's user database gives.
std::string XdgFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    // A relative value such as "cache" is ignored; "/x/cache/" becomes "/x/cache".
    if (value != nullptr && value[0] == '/') return WithoutTrailingSlashes(value);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : "";
    }
    return WithoutTrailingSlashes(home) + "/" + underHome;
}

// FNV-1a: small, and stable across builds and runs, which std::hash is not promised to be.
std::uint32_t Fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string AbsoluteFolder(const std::string& folder) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    // If the absolute path cannot be formed, the folder as given is used. Normalising makes
    // "a/./b/" and "a/b" hash alike.
    std::string text = (ec ? fs::path(folder) : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

bool FolderIsReadOnly(const std::string& folder) {
    // An empty folder means the current one, ".".
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0) return false;
    // Only permission and read-only errors count, so a missing folder (ENOENT) is reported as not
    // read-only.
    return errno == EACCES || errno == EROFS || errno == EPERM;
}

std::string UserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache") + "/tapaccordo"; }

std::string UserMapsFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") + "/tapaccordo/maps"; }

std::string MakePrivateFolder(const std::string& folder) {
    const fs::path target(folder);
    fs::path made;
    for (const fs::path& part : target) {
        made /= part;
        // EEXIST is accepted at every level, including "/" for an absolute path, so levels that
        // already exist are kept as they are.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return "The folder " + made.string() + " cannot be made: " + std::strerror(errno);
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return "The folder " + folder + " cannot be used: " + std::strerror(errno);
    // The stat is needed because mkdir also gives EEXIST when a plain file has that name.
    if (!S_ISDIR(info.st_mode)) return "The folder " + folder + " cannot be used: " + std::strerror(ENOTDIR);
    return {};
}

std::string NameForFolder(const std::string& pieceFolder, const std::string& fileName) {
    // The buffer holds eight hex digits plus the terminating nul.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(Fnv1a(AbsoluteFolder(pieceFolder))));
    // The name splits at the last dot: "a.b.mid" gives "a.b-" followed by the digits and ".mid",
    // and a name without a dot just gets the hyphen and the digits appended.
    const auto dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    return stem + "-" + digits + extension;
}

DerivedFilePlace PlaceOfDerivedFile(const std::string& pieceFolder, const std::string& fileName,
                                    bool pieceFolderReadOnly, const std::string& userFolder) {
    // The piece folder is joined to fileName as given, with no slash added. The flag is true only
    // for this place beside the piece.
    if (!pieceFolderReadOnly) return {pieceFolder + fileName, true};
    return {userFolder + "/" + NameForFolder(pieceFolder, fileName), false};
}

}  // namespace tap
