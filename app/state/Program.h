#pragma once
// All state of one run, gathered so that a test builds a fresh Program instead of resetting
// globals. Handlers are free functions taking a Program&.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/state/BalanceLevels.h"
#include "app/state/FormModel.h"
#include "app/state/PlayState.h"
#include "app/state/Settings.h"
#include "app/state/Ui.h"
#include "play/devices/MidiDevices.h"
#include "score/ScoreModel.h"

namespace tap {

struct Program {
    explicit Program(Ui& person) : ui(person) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Ui& ui;
    FormModel form;
    Settings settings;
    FileNames files;
    ScoreModel score;
    PlayState play;
    MidiDevices midi;

    // Per voice 0..100: how much the engine lowers the velocity, in percent. Written on the
    // window's thread (start, navigation, balance, map) and by the engine at bar entry.
    std::array<std::atomic<std::int16_t>, kMaxVoice + 1> VoiceLevel{};

    // BalanceMap as the engine reads it; see PublishBalanceMap.
    BalancePublisher balance;

    // The lines of the file being imported, shared by both readers (FileLineCount = size()).
    std::vector<std::string> FileLines;
};

// Sets every VoiceLevel entry to 0.
void ClearVoiceLevels(Program& p);

}  // namespace tap
