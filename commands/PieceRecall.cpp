#include "commands/PieceRecall.h"

#include <array>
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

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::optional<int> WholeNumber(const PieceMemory& memory, const char* key, int low, int high) {
    const auto found = memory.find(key);
    return found == memory.end() ? std::nullopt : WholeNumber(found->second, low, high);
}

// A hand's voices as the hand questions take them: "N" or "N-M" (spaces allowed around each
// number), within the piece's voices; "0" alone is no voice.
bool FitsVoices(std::string_view range, int voiceCount) {
    const auto dash = range.find('-');
    const auto from = WholeNumber(Trimmed(range.substr(0, dash)), 0, voiceCount);
    const auto to = dash == std::string_view::npos ? from : WholeNumber(Trimmed(range.substr(dash + 1)), 1, voiceCount);
    return from && to && *from <= *to && (*from > 0 || dash == std::string_view::npos);
}

constexpr std::array<std::pair<HandsMode, const char*>, 3> kModeWords{{
    {HandsMode::AllVoices, "all"},
    {HandsMode::TwoHands, "two"},
    {HandsMode::ByPitch, "pitch"},
}};

RememberedHands HandsInForce(const Program& p) {
    RememberedHands hands{HandsModeInForce(p), {}, {}};
    if (hands.mode == HandsMode::TwoHands) {
        hands.rightVoices = p.settings.RightHandVoices;
        hands.leftVoices = p.settings.LeftHandVoices;
    }
    return hands;
}

std::string HandsTold(const RememberedHands& hands) {
    switch (hands.mode) {
        case HandsMode::AllVoices: return "All voices";
        case HandsMode::ByPitch: return "Split by pitch";
        case HandsMode::TwoHands: break;
    }
    return "Left hand + Right hand (left hand voices " + hands.leftVoices + ", right hand voices " +
           hands.rightVoices + ")";
}

// Applies hands whole through the verbs of the option buttons.
void ApplyHands(Program& p, const RememberedHands& hands) {
    switch (hands.mode) {
        case HandsMode::AllVoices: ChooseAllVoices(p); break;
        case HandsMode::TwoHands: PlayTwoHandsWith(p, hands.rightVoices, hands.leftVoices); break;
        case HandsMode::ByPitch: PlayHandsByPitchAtSplit(p); break;
    }
}

}  // namespace

std::optional<RememberedHands> HandsToRecall(const PieceMemory& memory, int voiceCount) {
    const auto found = memory.find("hands");
    if (found == memory.end()) return std::nullopt;
    for (const auto& [mode, word] : kModeWords) {
        if (found->second != word) continue;
        if (mode != HandsMode::TwoHands) return RememberedHands{mode, {}, {}};
        const auto right = memory.find("rightVoices");
        const auto left = memory.find("leftVoices");
        if (right == memory.end() || left == memory.end() || !FitsVoices(right->second, voiceCount) ||
            !FitsVoices(left->second, voiceCount) || (Trimmed(right->second) == "0" && Trimmed(left->second) == "0"))
            return std::nullopt;
        return RememberedHands{mode, right->second, left->second};
    }
    return std::nullopt;
}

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
    const RememberedHands hands = HandsInForce(p);
    for (const auto& [mode, word] : kModeWords)
        if (mode == hands.mode) memory["hands"] = word;
    memory.erase("rightVoices");
    memory.erase("leftVoices");
    if (hands.mode == HandsMode::TwoHands && RememberableValue(hands.rightVoices) && RememberableValue(hands.leftVoices)) {
        memory["rightVoices"] = hands.rightVoices;
        memory["leftVoices"] = hands.leftVoices;
    }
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
    // Told in this order, whatever the order they are put back in; the hands last: their words
    // hold a comma, and a list told in another language is put in its words from its first comma.
    enum Told { kBar, kLoop, kTempo, kSplit, kProgramHand, kHands, kToldCount };
    std::array<std::string, kToldCount> told;

    // The split note first: the hand modes that split take it as they are applied.
    bool splitChanged = false;
    if (const auto split = WholeNumber(memory, "split", 0, 127); split && std::to_string(*split) != p.settings.SplitNoteText) {
        p.settings.SplitNoteText = std::to_string(*split);
        splitChanged = true;
        told[kSplit] = "split note " + p.settings.SplitNoteText;
    }
    // Then the hand mode, which reads the piece again and stops; a mode that splits is applied
    // again for a new split note, so that the keys, the labels and the chords agree.
    const RememberedHands inForce = HandsInForce(p);
    const RememberedHands hands = HandsToRecall(memory, p.score.VoiceCount).value_or(inForce);
    if (hands != inForce || (splitChanged && hands.mode != HandsMode::AllVoices)) {
        ApplyHands(p, hands);
        if (hands != inForce) told[kHands] = HandsTold(hands);
    }
    if (const auto bar = WholeNumber(memory, "bar", 1, p.score.LastBar)) {
        p.live.PlayingBar = *bar;
        p.live.NextBar = *bar;
        p.form.Text3.SetText(SignedNumberText(*bar));
        told[kBar] = "bar " + std::to_string(*bar);
    }
    if (const auto found = memory.find("loop"); found != memory.end()) {
        // Checked here first: a loop that no longer fits is dropped without a message.
        const auto dash = found->second.find('-');
        const auto first = WholeNumber(found->second.substr(0, dash), 1, p.score.LastBar);
        const auto last = dash == std::string::npos ? std::nullopt
                                                    : WholeNumber(found->second.substr(dash + 1), 1, p.score.LastBar);
        if (first && last && *first <= *last && SetLoopBars(p, found->second)) {
            p.form.LoopBarsItem.SetValue(true);
            told[kLoop] = "loop " + found->second;
        }
    }
    if (const auto found = memory.find("tempo"); found != memory.end()) {
        double percent = 0;
        std::string error;
        if (ParseStrictNumber(found->second, kMinTempoPercent, kMaxTempoPercent, "", percent, error)) {
            p.settings.ListenTempoPercent = percent;
            told[kTempo] = "listening tempo " + found->second + " %";
        }
    }
    if (const auto hand = WholeNumber(memory, "programHand", kRightHand, kLeftHand)) {
        if (p.settings.AccompaniedHand != *hand) {
            if (*hand == kLeftHand) ToggleProgramPlaysLeftHand(p);
            else ToggleProgramPlaysRightHand(p);
        }
        told[kProgramHand] = *hand == kLeftHand ? "the program plays the left hand" : "the program plays the right hand";
    }
    std::string status;
    for (const std::string& part : told)
        if (!part.empty()) status += (status.empty() ? "" : ", ") + part;
    if (!status.empty()) TellStatus(p, "As you left this piece: " + status);
}

}  // namespace tap
