#include "commands/WindowCommands.h"

#include "commands/Accompaniment.h"
#include "commands/BalanceCommands.h"
#include "commands/DeviceLists.h"
#include "commands/HandCommands.h"
#include "commands/ImportOptionCommands.h"
#include "commands/MapMenu.h"
#include "commands/OpenMidiCommands.h"
#include "commands/OpenMusicXmlCommand.h"
#include "commands/PlayCommands.h"
#include "commands/PracticeCommands.h"
#include "commands/SavePerformanceCommand.h"
#include "play/PlayEngine.h"
#include "voices/VoiceListing.h"

namespace tap {

std::uint32_t ViewPositions(Program& p, Positions& out) {
    // Live is written only on this thread, and CloseEngine returns only once no callback runs:
    // when it reads false here, nothing else touches the positions, unless a listening's timer
    // thread publishes them.
    if (!p.live.Live.load(std::memory_order_seq_cst) && !p.listener.Started()) PublishPositions(p.live);
    const std::uint32_t sequence = p.live.Shown.Read(out);
    // The hand the program plays is not the engine's to move: its thread tells where it is.
    const int accompanied = p.live.AccompaniedHand.load();
    if (accompanied >= 0 && p.accompaniment.Running()) {
        out.on[static_cast<std::size_t>(accompanied)] = p.live.Accompanied.on.load(std::memory_order_relaxed);
        out.off[static_cast<std::size_t>(accompanied)] = p.live.Accompanied.off.load(std::memory_order_relaxed);
    }
    return sequence;
}

void Form_Load(Program& p) {
    p.form.Command2.SetEnabled(false);
    p.form.Command_var_hands.SetEnabled(false);
    FillDeviceLists(p);
    // The settings already hold their start values: a Program starts from them.
}

void Form_Unload(Program& p) {
    // Quitting while keys are held must not leave notes sounding on the synthesiser: the engine
    // is closed first so nothing new sounds, then every note and pedal still on is released.
    // Listening and the accompaniment end before the devices they send to close.
    StopPractice(p);
    CloseEngine(p.live);
    ReleaseHangingNotes(p.live, p.midi);
    ReleaseHeldPedals(p.live, p.midi);
    p.midi.CloseDevices();
}

void ExitProgram(Program& p) {
    Form_Unload(p);
    // Hiding and unloading the window runs the shutdown once more; the devices are closed by
    // then, so it has no further effect.
    Form_Unload(p);
    p.ui.Quit();
}

void ShowNotesAsTicked(Program& p) { p.live.ShowNotes.store(p.form.Check2.Value()); }

void Command3_Click(Program& p) { ExitProgram(p); }
void Check2_Click(Program& p) { ShowNotesAsTicked(p); }

void WireHandlers(Program& p) {
    FormModel& f = p.form;
    f.Command3.Click = [&p] { Command3_Click(p); };
    f.Check2.Click = [&p] { Check2_Click(p); };
    f.mnuSaveRecordingItem.Click = [&p] { mnuSaveRecordingItem_Click(p); };
    f.Command1.Click = [&p] { Command1_Click(p); };
    f.Command2.Click = [&p] { Command2_Click(p); };
    f.Command4.Click = [&p] { Command4_Click(p); };
    f.Text5.Change = [&p] { Text5_Change(p); };
    f.CompasEndavant.Click = [&p] { CompasEndavant_Click(p); };
    f.CompasEnrera.Click = [&p] { CompasEnrera_Click(p); };
    f.mapLoadItem.Click = [&p] { mapLoadItem_Click(p); };
    f.mapSaveItem.Click = [&p] { mapSaveItem_Click(p); };
    f.mapSaveasItem.Click = [&p] { mapSaveasItem_Click(p); };
    f.mapShowItem.Click = [&p] { mapShowItem_Click(p); };
    f.Command9.Click = [&p] { Command9_Click(p); };
    f.Dont_map.Click = [&p] { Dont_map_Click(p); };
    f.Option1.Click = [&p] { Option1_Click(p); };
    f.Option2.Click = [&p] { Option2_Click(p); };
    f.Command8.Click = [&p] { Command8_Click(p); };
    f.Option3.Click = [&p] { Option3_Click(p); };
    f.Note_Split.Click = [&p] { Note_Split_Click(p); };
    f.Command_var_hands.Click = [&p] { Command_var_hands_Click(p); };
    f.NotaMinima.Click = [&p] { NotaMinima_Click(p); };
    f.TimeSignature.Click = [&p] { TimeSignature_Click(p); };
    f.Check3.Click = [&p] { Check3_Click(p); };
    f.ShowVoices.Click = [&p] { ShowVoices_Click(p); };
    f.mnuOpenItem2.Click = [&p] { mnuOpenItem2_Click(p); };
    f.mnuOpenItem3.Click = [&p] { mnuOpenItem3_Click(p); };
    f.mnuOpenItem.Click = [&p] { mnuOpenItem_Click(p); };
    WirePracticeMenu(p);
}

}  // namespace tap
