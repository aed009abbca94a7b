/*
 * Takes the score out of a compressed MusicXML file held in memory. UnpackMxl opens the bytes as a
 * ZIP archive and reads META-INF/container.xml when there is one. RootFileOfContainer then takes
 * the root file's path from it with an expat parser. When no path is found, or the path names no
 * member, the first .xml or .musicxml member outside META-INF is used instead. ReadMember reads
 * the chosen member under the caller's cap, and every failure returns ok false with a message in
 * error.
 */
#include "import/normalize/MxlArchive.h"

#include <expat.h>
#include <zip.h>

#include <memory>
#include <string>

namespace tap {
namespace {

using ArchivePtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using MemberPtr = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// Whole megabytes, rounded down by dropping the low 20 bits: 3,500,000 bytes shows as "3 MB", and
// a cap under 1 MB shows as "0 MB".
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Reads one member, refusing it as soon as it declares or gives more than limit bytes, so a
// member that lies about its size is stopped at the cap too.
bool ReadMember(zip_t* archive, zip_uint64_t index, std::size_t limit, std::string& bytes, std::string& error) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) {
        error = "The compressed file is damaged: " + std::string(zip_strerror(archive));
        return false;
    }
    const std::string name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "?";
    // The declared size is checked before anything is inflated, but only when the archive gives
    // one; the running total below covers the other cases.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) {
        error = "The compressed file's member " + name + " would unpack to " + std::to_string(stat.size) +
                " bytes, more than the " + Megabytes(limit) + " a score may have";
        return false;
    }
    MemberPtr member(zip_fopen_index(archive, index, 0), &zip_fclose);
    if (!member) {
        error = "The compressed file's member " + name + " cannot be read: " + std::string(zip_strerror(archive));
        return false;
    }
    bytes.clear();
    // The reservation never exceeds limit, because any larger declared size was refused above.
    if (stat.valid & ZIP_STAT_SIZE) bytes.reserve(static_cast<std::size_t>(stat.size));
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(member.get(), buffer, sizeof buffer);
        if (got < 0) {
            error = "The compressed file's member " + name +
                    " is damaged: " + std::string(zip_file_strerror(member.get()));
            return false;
        }
        if (got == 0) return true;
        // Checked before appending, so a member whose size is missing or understated is stopped
        // early: with limit 100000 and 65536-byte reads, the second read makes 131072 and is
        // refused without being stored.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            error = "The compressed file's member " + name + " unpacks to more than the " + Megabytes(limit) +
                    " a score may have";
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void XMLCALL OnContainerElement(void* found, const XML_Char* name, const XML_Char** atts) {
    auto& root = *static_cast<std::string*>(found);
    // Only the first rootfile that carries a full-path counts. A rootfile without one leaves root
    // empty, so a later rootfile can still fill it; attributes come as name/value pairs ending in
    // nullptr.
    if (!root.empty() || std::string_view(name) != "rootfile") return;
    for (int i = 0; atts[i] != nullptr; i += 2)
        if (std::string_view(atts[i]) == "full-path") root = atts[i + 1];
}

}  // namespace

std::string RootFileOfContainer(std::string_view container) {
    std::string root;
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser) return root;
    XML_SetUserData(parser.get(), &root);
    XML_SetStartElementHandler(parser.get(), &OnContainerElement);
    // Parameter entities are never parsed, and entity expansion may grow the output at most
    // tenfold once it passes 1 MB.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser.get(), 10.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(), 1u << 20);
    // A container over 1 MB gives no root, which also keeps the length within int for XML_Parse.
    if (container.size() > (std::size_t{1} << 20)) return root;
    // A malformed container gives no path, even if a rootfile was seen before the error.
    if (XML_Parse(parser.get(), container.data(), static_cast<int>(container.size()), XML_TRUE) != XML_STATUS_OK)
        root.clear();
    return root;
}

MxlContents UnpackMxl(std::string_view bytes, std::size_t maxUnpacked) {
    MxlContents result;
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (source == nullptr) {
        result.error = "The compressed file cannot be read: " + std::string(zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return result;
    }
    ArchivePtr archive(zip_open_from_source(source, ZIP_RDONLY, &zipError), &zip_discard);
    // The archive did not take the source, so it is freed here; once the open succeeds,
    // zip_discard releases it with the archive.
    if (!archive) {
        zip_source_free(source);
        result.error = "The compressed file is not a readable ZIP archive: " + std::string(zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return result;
    }
    zip_error_fini(&zipError);

    // The root file is the one the container names; an archive without a container (some
    // writers leave it out) holds its score as its first XML file outside META-INF.
    std::string root;
    const zip_int64_t container = zip_name_locate(archive.get(), "META-INF/container.xml", 0);
    if (container >= 0) {
        std::string text;
        // A container that cannot be read within 1 MB fails the whole unpack rather than falling
        // back to the scan.
        if (!ReadMember(archive.get(), static_cast<zip_uint64_t>(container), std::size_t{1} << 20, text, result.error))
            return result;
        root = RootFileOfContainer(text);
    }
    // A named root that the archive lacks falls back to the scan, and the error below names it.
    zip_int64_t index = root.empty() ? -1 : zip_name_locate(archive.get(), root.c_str(), 0);
    if (index < 0) {
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        for (zip_int64_t i = 0; i < count && index < 0; ++i) {
            const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
            if (name == nullptr) continue;
            const std::string_view n(name);
            // The suffix test is case-sensitive, so a member named "Score.XML" is not taken.
            const bool xml = n.ends_with(".xml") || n.ends_with(".musicxml");
            if (xml && !n.starts_with("META-INF/")) index = i;
        }
    }
    if (index < 0) {
        result.error = root.empty() ? "The compressed file holds no MusicXML score"
                                    : "The compressed file names its score " + root + ", which it does not hold";
        return result;
    }
    result.ok = ReadMember(archive.get(), static_cast<zip_uint64_t>(index), maxUnpacked, result.score, result.error);
    // Bytes read before a failure are dropped, so score is only filled when ok is true.
    if (!result.ok) result.score.clear();
    return result;
}

}  // namespace tap
