#pragma once
// The MusicXML normaliser. Score files come in every layout (one line, tabs, attributes in any
// order or none, UTF-16, compressed), while the MusicXML reader reads fixed markers one element
// a line. This parses the file with a real XML parser and writes it again in that one layout,
// so the reader sees every file as the score editors' own exports look.
//
// The parser never loads an external entity or DTD and never touches the network; entity
// expansion is capped, attribute defaults from a DTD are refused, the text it writes stays
// within twice the file's size, and a compressed file unpacks to no more than a plain
// one may hold.
//
// What it writes, element by element in document order:
//   - an element with element children: its start tag on a line, the children, its end tag
//     on a line of its own; whitespace between the children is dropped;
//   - an element holding text alone: "<name attrs>text</name>" on one line (text of the
//     reader's value elements trimmed); an empty element: "<name attrs/>";
//   - attributes in document order, except that a bar's number and a part's id come first;
//   - score-timewise is turned into score-partwise: each part's bars gathered in order;
//   - a note without a voice is given voice 1, the one voice of a staff that names none.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/InputFile.h"
#include "score/LineIndex.h"

namespace tap {

struct NormalizedMusicXml {
    bool ok = false;
    LineIndex lines;                   // the canonical text, each line ending in LF, by line
    std::string error;                 // why there is no text, when !ok
    bool unreadable = false;           // the error is the file's own: it could not be read
};

struct NormalizeLimits {
    // Bytes taken out of a compressed file: the cap of a plain MusicXML file.
    std::size_t maxUnpacked = static_cast<std::size_t>(kMaxMusicXmlBytes);
};

// The canonical text of a MusicXML file given as its bytes: plain XML in any encoding the
// parser knows (UTF-8 with or without BOM, UTF-16 with BOM), or a compressed .mxl archive,
// recognised by its content.
NormalizedMusicXml NormalizeMusicXml(std::string_view bytes, const NormalizeLimits& limits = {});

// The same for an open file, read piece by piece straight into the parser and never held whole
// (but for a compressed file, which is unpacked from memory). When the file cannot be read to
// its end, unreadable is set and error says why.
NormalizedMusicXml NormalizeMusicXmlFile(InputFileReader& file, const NormalizeLimits& limits = {});

// True when the bytes are a ZIP archive (a compressed .mxl).
bool IsZipArchive(std::string_view bytes);

}  // namespace tap
