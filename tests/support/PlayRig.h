#pragma once
// A Program wired to the virtual devices with both selected, a way to load small pieces, and
// short names for the messages a test plays and expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "KeyMessages.h"
#include "ScoreDumps.h"
#include "TestProgram.h"
#include "commands/Readouts.h"
#include "commands/PlayCommands.h"
#include "commands/WindowCommands.h"
#include "play/PlayEngine.h"

namespace tap::test {

struct PlayRig {
    TestProgram t;
    Program& p = t.p;
    ScriptedUi& ui = t.ui;

    explicit PlayRig(bool selectDevices = true) {
        p.form.Command2.SetEnabled(false);  // as at start-up
        for (auto& name : p.midi.InputNames()) p.form.List2.AddItem(name);
        for (auto& name : p.midi.OutputNames()) p.form.List3.AddItem(name);
        if (selectDevices) {
            p.form.List2.SetListIndex(0);
            p.form.List3.SetListIndex(0);
        }
    }

    void Load(std::string_view dump) { ASSERT_TRUE(LoadScoreDump(dump, p.score)); }

    void SetBalance(int bar, std::string text) {
        p.settings.BalanceMap[static_cast<std::size_t>(bar)] = std::move(text);
        PublishBalanceMap(p);
    }

    // Delivers the messages through the virtual input and returns what the engine sent for
    // them; the read-outs are applied to the form afterwards, as the window's timer would.
    std::vector<std::uint32_t> Play(const std::vector<std::uint32_t>& messages) {
        const std::size_t before = t.midiLog->Sent().size();
        t.midiLog->Deliver(messages);
        DrainReadouts(p);
        const auto sent = t.midiLog->Sent();
        return {sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()};
    }

    // Device calls and sends since the last ClearRecords.
    std::vector<std::string> Calls() const { return t.midiLog->Calls(); }
};

// A piece of `bars` bars in which each hand plays `slotsPerBar` slots per bar, every slot
// sounding noteOnText and silencing noteOffText.
inline std::string UniformPiece(int bars, int slotsPerBar, const std::string& noteOnText,
                                const std::string& noteOffText) {
    std::string dump = "LastBar " + std::to_string(bars) + "\nVoiceCount 3\n";
    const int slots = bars * slotsPerBar;
    for (int hand = 0; hand < 2; ++hand) {
        dump += "SlotCount " + std::to_string(hand) + " " + std::to_string(slots) + "\n";
        for (int kind = 0; kind < 2; ++kind)
            for (int bar = 1; bar <= bars; ++bar)
                dump += "Bar " + std::to_string(hand) + " " + std::to_string(kind) + " " + std::to_string(bar) +
                        " " + std::to_string((bar - 1) * slotsPerBar + 1) + "\n";
        for (int slot = 1; slot <= slots; ++slot) {
            dump += "On " + std::to_string(hand) + " " + std::to_string(slot) + " [" + noteOnText + "]\n";
            dump += "Off " + std::to_string(hand) + " " + std::to_string(slot) + " [" + noteOffText + "]\n";
        }
    }
    return dump;
}

}  // namespace tap::test
