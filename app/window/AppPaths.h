#pragma once
// Where the program finds what it was installed with. The build tree mirrors the installed
// layout (bin/ beside share/), so one relative path serves both.
#include <QString>

namespace tap {

// The folder of the demo pieces; empty when it cannot be found.
QString DemoFolder();

}  // namespace tap
