#pragma once
// All state of one run, gathered so that a test builds a fresh Program instead of resetting
// globals. Commands are free functions taking a Program&; the engine sees only its part
// (live state, score, devices) through `engine`.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "files/DerivedFilePlaces.h"
#include "files/FileLines.h"
#include "play/LiveState.h"
#include "play/AccompanyPlayer.h"
#include "play/PlayEngine.h"
#include "play/TimedPlayer.h"
#include "play/devices/MidiDevices.h"
#include "program/FormModel.h"
#include "program/Settings.h"
#include "program/Ui.h"
#include "score/ScoreMarks.h"
#include "score/ScoreModel.h"
#include "score/SlotTimes.h"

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
    SlotTimes times;  // when each slot happens; the readers put it in place with the score
    ScoreMarks marks;  // bar lines, time and key signatures, for the staff view
    bool writtenSpelling = false;  // the slots' pitch codes keep the file's spelling (MusicXML)
    LiveState live;
    MidiDevices midi;
    PlayEngine engine{live, score, midi};
    // "Listen from here" and the accompaniment, each on a timer thread of its own; declared
    // after the devices they send to, so they end first.
    TimedPlayer listener;
    AccompanyPlayer accompaniment;

    // The outside world's seams: the clock the readers wait on, the converter started for a
    // MIDI file (empty: the one beside the program), how long it may work before the player
    // is asked to wait, and whether a piece's folder is read-only, so that the files made from
    // it go to the user's own folders (a test running as root cannot make a folder read-only).
    // Tests put in their own.
    WaitClock* waitClock = &SteadyWaitClock();
    std::string converterPath;
    std::chrono::milliseconds converterPatience{5000};
    std::function<bool(const std::string& folder)> folderIsReadOnly = FolderIsReadOnly;
    // Where a device's reason for not opening goes (the window: DeviceNotices); unset, it is
    // not said, as a device that fails without one is not.
    std::function<void(const std::string& device, const std::string& problem)> deviceProblem;
    // Where a word about what an open did on its own goes (the window: its status line), such
    // as the hand mode a new piece starts in; unset, it is not said.
    std::function<void(const std::string& note)> statusNote;
    // Where what is remembered of each piece is kept (files/PieceMemory); empty: nothing is,
    // and advice is given at every open.
    std::string piecesFolder;
};

// Publishes settings.BalanceMap for the engine; call after every change of it.
void PublishBalanceMap(Program& p);

// Passes what an opening's result has to say to p.deviceProblem.
void TellDeviceProblem(Program& p, const DeviceResult& result);

// Passes note to p.statusNote.
void TellStatus(Program& p, const std::string& note);

}  // namespace tap
