/*
 * Checks for a running JACK server by opening a short-lived client that may not start one. It
 * reads the server's buffer size and sample rate, then closes the client again.
 */
#include "play/jack/JackServerProbe.h"

#include <jack/jack.h>

namespace tap {

namespace {
void Silence(const char*) {}
}  // namespace

std::optional<JackServerInfo> RunningJackServer(const std::string& serverName) {
    // The library's own messages ("cannot connect to server") would reach the terminal.
    jack_set_error_function(Silence);
    jack_set_info_function(Silence);
    jack_status_t status{};
    const auto options = static_cast<jack_options_t>(JackNoStartServer | (serverName.empty() ? 0 : JackServerName));
    jack_client_t* client = serverName.empty()
                                ? jack_client_open("tapaccordo-probe", options, &status)
                                : jack_client_open("tapaccordo-probe", options, &status, serverName.c_str());
    // A null client covers both no running server and any other refusal; the status is not
    // examined.
    if (client == nullptr) return std::nullopt;
    JackServerInfo format;
    // The buffer size is the number of frames per period the server runs at.
    format.periodFrames = static_cast<int>(jack_get_buffer_size(client));
    format.sampleRate = static_cast<double>(jack_get_sample_rate(client));
    jack_client_close(client);
    return format;
}

}  // namespace tap
