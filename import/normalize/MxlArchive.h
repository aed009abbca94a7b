#pragma once
// The score inside a compressed MusicXML file (.mxl): a ZIP archive whose
// META-INF/container.xml names the root file. Everything taken out is capped: a member that
// declares or inflates to more than the cap is refused, never held.
#include <cstddef>
#include <string>
#include <string_view>

namespace tap {

struct MxlContents {
    bool ok = false;
    std::string score;  // the root file's bytes
    std::string error;
};

MxlContents UnpackMxl(std::string_view archive, std::size_t maxUnpacked);

// The root file named by a container.xml text; empty when it names none. Parsed by the same
// safe parser settings as the score.
std::string RootFileOfContainer(std::string_view container);

}  // namespace tap
