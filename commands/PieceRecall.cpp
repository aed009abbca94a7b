#include "commands/PieceRecall.h"

#include <optional>

#include "commands/PracticeCommands.h"
#include "files/PieceMemory.h"
#include "play/LoopBars.h"
#include "play/TimedNotes.h"
#include "score/NumberText.h"
#include "score/StrictNumber.h"

namespace tap {
namespace {

// A remembered whole number within [low, high]; nothing when it is absent or out of place.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
    std::int64_t value = 0;
    std::string error;
    if (!ParseStrictInteger(text, low, high, "", value, error)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> WholeNumber(const PieceMemory& memory, const char* key, int low, int high) {
    const auto found = memory.find(key);
    return found == memory.end() ? std::nullopt : WholeNumber(found->second, low, high);
}

}  // namespace

void RememberOpenPiece(Program& p) {
    if (p.piecesFolder.empty() || p.files.Fitxer.empty() || p.settings.OpenPieceKind == PieceKind::None) return;
    std::string note;
    PieceMemory memory = ReadPieceMemory(p.piecesFolder, p.files.Fitxer, note);
    memory["bar"] = std::to_string(p.live.PlayingBar);
    const LoopRange loop = UnpackLoopBars(p.live.LoopBars.load());
    if (loop.On()) memory["loop"] = std::to_string(loop.first) + "-" + std::to_string(loop.last);
    else memory.erase("loop");
    memory["tempo"] = ShortestDecimal(p.settings.ListenTempoPercent);
    memory["split"] = p.settings.SplitNoteText;
    memory["programHand"] = std::to_string(p.settings.AccompaniedHand);
    if (const std::string problem = WritePieceMemory(p.piecesFolder, p.files.Fitxer, memory); !problem.empty())
        TellStatus(p, "Could not remember the piece: " + problem);
}

void RecallOpenPiece(Program& p) {
    if (p.piecesFolder.empty() || p.files.Fitxer.empty()) return;
    std::string note;
    const PieceMemory memory = ReadPieceMemory(p.piecesFolder, p.files.Fitxer, note);
    if (!note.empty()) {
        TellStatus(p, note);
        return;
    }
    std::string told;
    const auto tell = [&told](const std::string& what) { told += (told.empty() ? "" : ", ") + what; };
    if (const auto bar = WholeNumber(memory, "bar", 1, p.score.LastBar)) {
        p.live.PlayingBar = *bar;
        p.live.NextBar = *bar;
        p.form.Text3.SetText(SignedNumberText(*bar));
        tell("bar " + std::to_string(*bar));
    }
    if (const auto found = memory.find("loop"); found != memory.end()) {
        // Checked here first: a loop that no longer fits is dropped without a message.
        const auto dash = found->second.find('-');
        const auto first = WholeNumber(found->second.substr(0, dash), 1, p.score.LastBar);
        const auto last = dash == std::string::npos ? std::nullopt
                                                    : WholeNumber(found->second.substr(dash + 1), 1, p.score.LastBar);
        if (first && last && *first <= *last && SetLoopBars(p, found->second)) {
            p.form.LoopBarsItem.SetValue(true);
            tell("loop " + found->second);
        }
    }
    if (const auto found = memory.find("tempo"); found != memory.end()) {
        double percent = 0;
        std::string error;
        if (ParseStrictNumber(found->second, kMinTempoPercent, kMaxTempoPercent, "", percent, error)) {
            p.settings.ListenTempoPercent = percent;
            tell("listening tempo " + found->second + " %");
        }
    }
    // The split note waits in the settings for the two-hands mode; in All voices every key is the
    // right hand's, so the engine's split is left alone.
    if (const auto split = WholeNumber(memory, "split", 0, 127); split && std::to_string(*split) != p.settings.SplitNoteText) {
        p.settings.SplitNoteText = std::to_string(*split);
        if (p.live.TwoHands.load()) p.live.SplitNote.store(*split);
        tell("split note " + p.settings.SplitNoteText);
    }
    if (const auto hand = WholeNumber(memory, "programHand", kRightHand, kLeftHand)) {
        if (p.settings.AccompaniedHand != *hand) {
            if (*hand == kLeftHand) ToggleProgramPlaysLeftHand(p);
            else ToggleProgramPlaysRightHand(p);
        }
        tell(*hand == kLeftHand ? "the program plays the left hand" : "the program plays the right hand");
    }
    if (!told.empty()) TellStatus(p, "As you left this piece: " + told);
}

}  // namespace tap
