#include "files/PieceFileNames.h"

namespace tap {

void DeriveFileNames(FileNames& files, const std::string& path) {
    files.Fitxer = path;
    const auto slash = path.find_last_of("/\\");
    files.Ruta = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    files.FitxerMidi = slash == std::string::npos ? path : path.substr(slash + 1);
    // The last "." of the whole path, as the voice map's name has always been made; a dotted
    // folder above a file without extension therefore gives an extension no command accepts.
    const auto dot = path.rfind('.');
    files.FitxerNoExt = dot == std::string::npos ? path : path.substr(0, dot);
    files.Extensio = dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string ConvertedMidiXmlPath(const FileNames& files) { return files.FitxerNoExt + ".midxml"; }

}  // namespace tap
