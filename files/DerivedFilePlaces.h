#pragma once
// Where files made from a piece go (the converter's MidiXML, the voice map). Beside the piece
// when its folder can be written, so a person finds them there; otherwise in the program's own
// folder under the user's home, named so that two pieces of one name in different folders
// never share a file. Window thread only.
#include <string>

namespace tap {

// Whether folder ("" is the current folder) is there but takes no new files: the user may not
// write it or it lies on read-only media. Asks the system, which knows both; nothing is
// guessed from the path. A folder that is not there is not read-only: writing into it fails
// with its own reason.
bool FolderIsReadOnly(const std::string& folder);

// The program's folders for derived files, following the XDG base directories: the cache
// ($XDG_CACHE_HOME/tapaccordo, else ~/.cache/tapaccordo) for converter output that can be made
// again, the data folder ($XDG_DATA_HOME/tapaccordo/maps, else ~/.local/share/tapaccordo/maps)
// for voice maps, which cannot. The folder is only named here, not made.
std::string UserCacheFolder();
std::string UserMapsFolder();

// Makes folder and any missing parent, each readable by the user alone (0700). Empty when the
// folder is there; otherwise the system's reason, naming the folder.
std::string MakePrivateFolder(const std::string& folder);

// fileName marked with its piece's folder: "song.midxml" of /music gives "song-<8 hex
// digits>.midxml", the digits a fixed hash of the absolute folder, the same at every run.
std::string NameForFolder(const std::string& pieceFolder, const std::string& fileName);

// The path of a file made from a piece in pieceFolder (separator included, "" for the current
// folder): pieceFolder + fileName, or userFolder/NameForFolder when the folder is read-only.
struct DerivedFilePlace {
    std::string path;
    bool besidePiece = true;
};
DerivedFilePlace PlaceOfDerivedFile(const std::string& pieceFolder, const std::string& fileName,
                                    bool pieceFolderReadOnly, const std::string& userFolder);

}  // namespace tap
