#pragma once
// Whether a JACK server runs, and the period and rate a client of it must use. The built-in
// synthesizer goes through JACK only when a server already runs: JACK then gives the shortest
// way to the sound card, at the server's own period.
#include <optional>
#include <string>

namespace tap {

struct JackServerInfo {
    int periodFrames = 0;
    double sampleRate = 0;
};

// Window thread. Registers a client for a moment; never starts a server. Nothing when no server
// (of that name; empty: the default one) runs.
std::optional<JackServerInfo> RunningJackServer(const std::string& serverName = {});

}  // namespace tap
