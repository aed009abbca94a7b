#pragma once
// The file name variables of an opened piece, derived from the chosen path. Both "/" and "\"
// end a folder, so names typed or stored in either form come apart the same way.
#include <string>

#include "program/Settings.h"

namespace tap {

// Sets Fitxer, Ruta (folder, separator included), FitxerMidi (file name), FitxerNoExt (path
// before its last ".") and Extensio (from the last "." on; empty without one).
void DeriveFileNames(FileNames& files, const std::string& path);

}  // namespace tap
