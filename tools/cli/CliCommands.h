#pragma once
// The subcommands of tapaccordo-cli; each takes the arguments after its name and returns the
// exit status.
#include <string>
#include <vector>

namespace tap::cli {

using Args = std::vector<std::string>;

// Each subcommand's entry point and its usage line (shown by --help), one file each.
int RunImport(const Args& args);
int RunPlay(const Args& args);
int RunVoices(const Args& args);
int RunView(const Args& args);
int RunNormalize(const Args& args);
int RunDevices(const Args& args);
int RunListen(const Args& args);
extern const std::string kImportUsage;
extern const std::string kPlayUsage;
extern const std::string kVoicesUsage;
extern const std::string kViewUsage;
extern const std::string kNormalizeUsage;
extern const std::string kDevicesUsage;
extern const std::string kListenUsage;

}  // namespace tap::cli
