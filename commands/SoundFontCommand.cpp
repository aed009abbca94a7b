/*
 * Lets the person pick a SoundFont and returns its path only when the synthesizer accepted it.
 */
#include "commands/SoundFontCommand.h"

#include "play/synth/BuiltInSynth.h"

namespace tap {

std::string ChooseSoundFont(Program& p, BuiltInSynth& synth) {
    const std::string path = p.ui.OpenFileDialog("SoundFont *.sf2 *.sf3", synth.SoundFont());
    if (path.empty()) return {};
    // A non-empty text is the synthesizer's refusal, which is shown to the person as is.
    const std::string refused = synth.UseSoundFont(path);
    if (!refused.empty()) {
        p.ui.MsgBox(refused);
        return {};
    }
    return path;
}

}  // namespace tap
