#include "commands/PlayCommands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "commands/Accompaniment.h"
#include "commands/BarNumber.h"
#include "commands/DeviceLists.h"
#include "commands/Readouts.h"
#include "play/PlayEngine.h"
#include "score/NumberText.h"

namespace tap {
namespace {

void SetPositionsToZero(LiveState& play) {
    play.OnPosition = {0, 0};
    play.OffPosition = {0, 0};
}

// The next press of each hand sounds the first slot of the bar.
void PositionAtBar(Program& p, int bar) {
    for (int hand = 0; hand < 2; ++hand) {
        const auto h = static_cast<std::size_t>(hand);
        p.live.OnPosition[h] = p.score.BarFirstSlot(hand, kKindOn, bar) - 1;
        p.live.OffPosition[h] = p.score.BarFirstSlot(hand, kKindOff, bar) - 1;
    }
}

// The levels in force at a bar are those of every balance setting up to it.
void LevelsUpToBar(Program& p, int bar) {
    ClearVoiceLevels(p.live);
    if (p.live.SkipBalance.load()) return;
    for (int c = 0; c <= bar; ++c) ApplyBarLevels(p.live, c);
}

std::string LastBarMessage(const Program& p) { return "Last bar is" + SignedNumberText(p.score.LastBar); }

// The common start of every jump: playing stops; an accompaniment that was following the
// player leaves the tempo it heard.
std::optional<double> StopForJump(Program& p) {
    const bool accompanying = p.accompaniment.Running();
    StopPlaying(p);
    return accompanying ? p.accompaniment.HeardRealPerPiece() : std::nullopt;
}

// The common end of every jump: the engine waits for the bar, which is shown at once. The bar
// jumped to is where the player is, so "<" and ">" count from it, not from the last bar played.
void JumpToBar(Program& p, int bar, std::optional<double> goingOnAt) {
    PositionAtBar(p, bar);
    p.live.NextBar = bar;
    p.live.PlayingBar = bar;
    LevelsUpToBar(p, bar);
    p.form.Text3.SetText(SignedNumberText(bar));
    CheckAndOpenDevices(p, goingOnAt);
}

// Where a listening stopped becomes where the player is: the view stays there, and "<" ">"
// and "Listen from here" count from its bar.
void KeepListenedPosition(Program& p, const Positions& at) {
    p.live.OnPosition = at.on;
    p.live.OffPosition = at.off;
    const int bar = BarInTable(std::clamp(at.playingBar, 0, p.score.LastBar));
    p.live.NextBar = bar;
    p.live.PlayingBar = bar;
    p.form.Text3.SetText(SignedNumberText(bar));
}

}  // namespace

bool CheckAndOpenDevices(Program& p, std::optional<double> goingOnAt) {
    FormModel& f = p.form;
    if (f.List2.ListIndex() < 0) {
        p.ui.MsgBox("Please select an Input Device");
        return false;
    }
    TellDeviceProblem(p, p.midi.InOpen(f.List2.ListIndex(), &EngineInput, &p.engine));
    if (f.List3.ListIndex() < 0) {
        p.ui.MsgBox("Please select an Output Device");
        p.midi.InClose();
        return false;
    }
    TellDeviceProblem(p, p.midi.OutOpen(f.List3.ListIndex()));
    if (p.score.SlotCount[kRightHand] <= 0) {
        // Both devices stay open until the next stop, which every opening of a file performs.
        p.ui.MsgBox("No notes found. Please open a music file again");
        return false;
    }
    f.List2.SetEnabled(false);
    f.List3.SetEnabled(false);
    f.Command1.SetEnabled(false);
    f.Command2.SetEnabled(true);
    p.midi.SendLocalControl(false);
    StartAccompanimentIfChosen(p, goingOnAt);
    // The view shows where a jump or a start put the hands before the first key moves them.
    if (!p.listener.Started()) PublishPositions(p.live);
    OpenEngine(p.live);
    p.midi.InStart();
    return true;
}

void StartPlaying(Program& p) {
    CloseEngine(p.live);  // the button is disabled while playing; this keeps a direct call safe too
    p.live.NextBar = 1;
    LevelsUpToBar(p, 1);
    SetPositionsToZero(p.live);
    CheckAndOpenDevices(p);
}

void StopPlaying(Program& p) {
    FormModel& f = p.form;
    f.List2.SetEnabled(true);
    f.List3.SetEnabled(true);
    f.Command1.SetEnabled(true);
    f.Command2.SetEnabled(false);
    // A listening ends where it was: the hands stay at the last chord it sounded.
    std::optional<Positions> listenedTo;
    if (p.listener.Started()) p.live.Shown.Read(listenedTo.emplace());
    StopPractice(p);
    // From here on no key reaches the engine, so what it sounded is final.
    CloseEngine(p.live);
    ReleaseHangingNotes(p.live, p.midi);
    ReleaseHeldPedals(p.live, p.midi);
    p.midi.SendLocalControl(true);
    SetPositionsToZero(p.live);
    ClearVoiceLevels(p.live);
    // Read-outs still queued would otherwise land in the boxes after they are emptied.
    DrainReadouts(p);
    f.Text1.SetText("");
    f.Text3.SetText("");
    f.Text4.SetText("");
    p.midi.InReset();
    p.midi.InStop();
    p.midi.InClose();
    p.midi.OutClose();
    p.live.balance.ReleaseRetired();
    RefreshDeviceLists(p);
    if (listenedTo) KeepListenedPosition(p, *listenedTo);
}

void GoToBar(Program& p) {
    const std::optional<double> goingOnAt = StopForJump(p);
    double value = LeadingNumber(p.ui.InputBox("Bar Number?"));
    while (value > p.score.LastBar) {
        p.ui.MsgBox(LastBarMessage(p));
        value = LeadingNumber(p.ui.InputBox("Bar Number?"));
    }
    JumpToBar(p, BarInTable(value), goingOnAt);
}

void GoToBarInBox(Program& p) {
    const std::optional<double> goingOnAt = StopForJump(p);
    double value = LeadingNumber(p.form.Text5.Text());
    if (value > p.score.LastBar) {
        p.ui.MsgBox(LastBarMessage(p));
        value = p.score.LastBar;  // the box itself keeps what was typed
    }
    JumpToBar(p, BarInTable(value), goingOnAt);
}

void GoToNextBar(Program& p) {
    const std::optional<double> goingOnAt = StopForJump(p);
    int bar = p.live.PlayingBar + 1;
    if (bar > p.score.LastBar) bar = p.score.LastBar;
    JumpToBar(p, BarInTable(bar), goingOnAt);
}

void GoToPreviousBar(Program& p) {
    const std::optional<double> goingOnAt = StopForJump(p);
    --p.live.PlayingBar;
    if (p.live.PlayingBar < 0) return;  // stays stopped; ">" brings it back to bar 0
    JumpToBar(p, BarInTable(p.live.PlayingBar), goingOnAt);
}

void Command1_Click(Program& p) { StartPlaying(p); }
void Command2_Click(Program& p) { StopPlaying(p); }
void Command4_Click(Program& p) { GoToBar(p); }
void Text5_Change(Program& p) { GoToBarInBox(p); }
void CompasEndavant_Click(Program& p) { GoToNextBar(p); }
void CompasEnrera_Click(Program& p) { GoToPreviousBar(p); }

}  // namespace tap
