#include <gtest/gtest.h>

#include <jack/jack.h>

#include "play/devices/MidiDevices.h"
#include "play/jack/JackMidi.h"

namespace tap {
namespace {

constexpr const char* kAbsentServer = "tapaccordo-no-such-server";

void Ignore(void*, std::uint32_t) noexcept {}

TEST(JackMidiWithoutServer, ListsNothingOpensNothingAndStartsNoServer) {
    MidiDevices midi;
    auto backend = std::make_unique<JackMidi>("tapaccordo", kAbsentServer);
    JackMidi& jack = *backend;
    midi.AddBackend(std::move(backend));

    EXPECT_TRUE(midi.InputNames().empty());
    EXPECT_TRUE(midi.OutputNames().empty());
    EXPECT_FALSE(jack.Connect());
    EXPECT_TRUE(jack.InputPortName().empty());
    EXPECT_EQ(jack.OpenInput(0, &Ignore, nullptr).port, nullptr);
    EXPECT_EQ(jack.OpenOutput(0).port, nullptr);

    // Playing on it fails quietly, as any device that cannot be opened.
    midi.InOpen(0, &Ignore, nullptr);
    EXPECT_NE(midi.MidiResult, kResultOk);
    midi.SendShort(0x403C90);
    midi.CloseDevices();

    // Asking did not bring a server up under that name.
    jack_status_t status{};
    jack_client_t* client = jack_client_open(
        "tapaccordo_check", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status, kAbsentServer);
    EXPECT_EQ(client, nullptr);
    if (client) jack_client_close(client);
}

}  // namespace
}  // namespace tap
