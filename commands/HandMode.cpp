/*
 * SelectQuietly sets an option button without running its Click handler. PlayAllVoices puts every
 * voice in the right hand, clears the score, reads the piece again through the given reader, then
 * stops playing and turns off the balance skip and two hands.
 */
#include "commands/HandMode.h"

#include <utility>

#include "commands/BeforeReReading.h"
#include "commands/PlayCommands.h"

namespace tap {

void SelectQuietly(Control& option) {
    // The handler is taken out and put back around SetValue, so the value changes without that
    // button's command running.
    auto click = std::exchange(option.Click, nullptr);
    option.SetValue(true);
    option.Click = std::move(click);
}

bool PlayAllVoices(Program& p, const ReadPieceAgain& readAgain) {
    Settings& s = p.settings;
    LiveState& live = p.live;
    p.form.Command_var_hands.SetEnabled(false);
    if (p.files.Fitxer.empty()) {
        p.ui.MsgBox(kNoPieceOpen);
        return false;
    }
    s.RightHandVoices = "1-100";
    s.LeftHandVoices = "0";
    s.HandsByPitch = false;
    ShowProcessingFile(p);
    p.form.Label5.SetText("");
    p.form.Label6.SetText("");
    p.form.Label9.SetText("");
    ClearScore(p);
    live.SplitNote.store(0);
    const bool read = readAgain(p);
    StopPlaying(p);
    live.SkipBalance.store(false);
    live.TwoHands.store(false);
    return read;
}

bool ChooseAllVoices(Program& p, const ReadPieceAgain& readAgain) {
    SelectQuietly(p.form.Option1);
    return PlayAllVoices(p, readAgain);
}

}  // namespace tap
