#include "commands/HandCommands.h"

#include <optional>
#include <utility>

#include "commands/BeforeReReading.h"
#include "commands/HandMode.h"
#include "commands/PlayCommands.h"
#include "commands/ReReadPiece.h"
#include "score/NumberText.h"
#include "voices/OptionAnswers.h"
#include "voices/VoiceSummary.h"

namespace tap {
namespace {

constexpr const char* kBarsReversed = "Second bar must be higher than first";

constexpr const char* kJoinedBarsPrompt =
    "Join all voices in specific bars.\r\n"
    "Format: Begin Bar - End Bar (included)\r\n"
    "Example :12-24: from bar 12 to bar 24 right hand play all voices\r\n"
    "To return playing with two hands enter * between the bars affected\r\n"
    "Example:20*24: from bar 20 to bar 24 joining is canceled\r\n"
    "To delete all joining bar-voices in memory enter 0\r\n"
    "Enter nothing to finish";

bool PieceOpen(const Program& p) { return !p.files.Fitxer.empty(); }

// A question cancelled leaves the option buttons showing the mode in force.
void ShowModeInForce(Program& p) {
    SelectQuietly(p.settings.HandsByPitch ? p.form.Option3 : p.live.TwoHands.load() ? p.form.Option2 : p.form.Option1);
}

// Every change of the split note says what it is by its pitch code.
void ShowSplitNote(Program& p) {
    p.form.Label9.SetText("Split-Note: " + SplitNotePitchCode(p.settings.SplitNoteText));
}

// Reads the open piece again with every voice in the right hand, for the readers' result to be
// split by pitch as it is put in place.
void ReadSplitByPitch(Program& p) {
    Settings& s = p.settings;
    s.RightHandVoices = "1-100";
    s.LeftHandVoices = "0";
    s.HandsByPitch = true;
    // Joined bars follow voices, which this mode does not.
    p.form.Command_var_hands.SetEnabled(false);
    p.form.Label5.SetText("");
    p.form.Label6.SetText("");
    ShowSplitNote(p);
    ShowProcessingFile(p);
    ClearScore(p);
    ReReadByKind(p);
    StopPlaying(p);
}

// Asks until the answer names no voice beyond the piece's; only the number before "-" counts.
// Nothing when the person cancels.
std::optional<std::string> AskVoiceRange(Program& p, const std::string& prompt) {
    for (;;) {
        std::optional<std::string> range = p.ui.InputBoxOrCancel(prompt);
        if (!range || LeadingNumber(*range) <= p.score.VoiceCount) return range;
        p.ui.MsgBox("Voice " + *range + " does not exist");
    }
}

// Cancelling either question leaves the hands as they were, the option buttons included; an
// empty answer given with OK gives that hand no voice. Both questions begin with the piece's
// voices, so that the player knows what each number holds.
void ChooseTwoHands(Program& p) {
    const std::string voices = VoiceSummaryText(p.score);
    const std::optional<std::string> right = AskVoiceRange(p, voices +
                  "Right hand: Voice or from voice - to voice (none=0)\r\n"
                  "Examples: 1, 1-2, 1-3\r\n"
                  "(Actual Split Note=" + SplitNotePitchCode(p.settings.SplitNoteText) + ")");
    const std::optional<std::string> left =
        right ? AskVoiceRange(p, voices + "Left hand: Voice or from voice - to voice\r\nEx: 2, 3-5, 0 ") : std::nullopt;
    if (!left) {
        ShowModeInForce(p);
        return;
    }
    PlayTwoHandsWith(p, *right, *left);
}

}  // namespace

HandsMode HandsModeInForce(const Program& p) {
    if (p.settings.HandsByPitch) return HandsMode::ByPitch;
    return p.live.TwoHands.load() ? HandsMode::TwoHands : HandsMode::AllVoices;
}

void PlayTwoHandsWith(Program& p, const std::string& right, const std::string& left) {
    Settings& s = p.settings;
    LiveState& live = p.live;
    SelectQuietly(p.form.Option2);
    s.HandsByPitch = false;
    s.RightHandVoices = right;
    s.LeftHandVoices = left;

    p.form.Label5.SetText(s.LeftHandVoices);
    p.form.Label6.SetText(s.RightHandVoices);
    ShowSplitNote(p);

    ShowProcessingFile(p);
    ClearScore(p);
    live.SplitNote.store(LeadingNumber(s.SplitNoteText));
    ReReadMusicXml(p);
    // Joined bars are honoured by the MidiXML reader only.
    if (s.OpenPieceKind != PieceKind::MusicXml) p.form.Command_var_hands.SetEnabled(true);
    ReReadMidiXml(p);
    StopPlaying(p);

    const bool skipBalance = p.form.Dont_map.Value();
    live.SkipBalance.store(skipBalance);
    live.TwoHands.store(true);
    live.DontMapChoice.store(skipBalance);
}

void PlayHandsByPitchAtSplit(Program& p) {
    SelectQuietly(p.form.Option3);
    ReadSplitByPitch(p);
    const bool skipBalance = p.form.Dont_map.Value();
    p.live.SkipBalance.store(skipBalance);
    p.live.TwoHands.store(true);
    p.live.DontMapChoice.store(skipBalance);
}

bool PlayAllVoices(Program& p) { return PlayAllVoices(p, ReReadByKind); }

void PlayTwoHands(Program& p) {
    if (!PieceOpen(p)) {
        p.ui.MsgBox(kNoPieceOpen);
        return;
    }
    ChooseTwoHands(p);
}

void ChangeHandVoices(Program& p) {
    if (!PieceOpen(p)) {
        p.ui.MsgBox(kNoPieceOpen);
        return;
    }
    // The readers give every voice to the right hand while Option1 is selected, so typed
    // voices would be ignored: "Change" pressed in All voices mode enters the two-hands mode.
    SelectQuietly(p.form.Option2);
    ChooseTwoHands(p);
}

void PlayHandsByPitch(Program& p) {
    if (!PieceOpen(p)) {
        p.ui.MsgBox(kNoPieceOpen);
        ShowModeInForce(p);
        return;
    }
    Settings& s = p.settings;
    const std::string code = SplitNotePitchCode(s.SplitNoteText);
    const std::optional<std::string> answer = p.ui.InputBoxOrCancel(
        "Split by pitch: each chord's notes below the split note go to the left hand, the rest to the right\r\n"
        "Split note: a number (C4=60, C#4=61, D4=62,...) or a name (E4, F#3, Bb2)\r\n"
        "Nothing keeps the actual Split-Note number= " + s.SplitNoteText + (code.empty() ? "" : " (" + code + ")"));
    if (!answer) {
        ShowModeInForce(p);
        return;
    }
    if (answer->find_first_not_of(' ') != std::string::npos) {
        const std::optional<double> note = SplitNoteFromAnswer(*answer);
        if (!note) {
            p.ui.MsgBox(kSplitNoteAccepted);
            ShowModeInForce(p);
            return;
        }
        s.SplitNoteText = ShortestDecimal(*note);
    }
    PlayHandsByPitchAtSplit(p);
}

void ChangeSplitNote(Program& p) {
    Settings& s = p.settings;
    LiveState& live = p.live;
    const std::string code = SplitNotePitchCode(s.SplitNoteText);
    std::string prompt =
        "Enter Split-Note number (when playing with two hands)\r\n"
        "C4=60, C#4=61, D4=62,...etc\r\n"
        "Actual Split-Note number= " + s.SplitNoteText;
    if (!code.empty()) prompt += " (" + code + ")";
    // Cancel, or OK on an empty box, keeps the split note; a name is stored as its number, which
    // the prompts and the label show with its name.
    const std::optional<std::string> answer = p.ui.InputBoxOrCancel(prompt);
    if (!answer || answer->find_first_not_of(' ') == std::string::npos) return;
    const std::optional<double> note = SplitNoteFromAnswer(*answer);
    if (!note) {
        p.ui.MsgBox(kSplitNoteAccepted);
        return;
    }
    s.SplitNoteText = ShortestDecimal(*note);
    live.SplitNote.store(*note);
    // Split by pitch: the chords follow the split note.
    if (s.HandsByPitch && PieceOpen(p)) ReadSplitByPitch(p);
}

void JoinVoicesInBars(Program& p) {
    Settings& s = p.settings;
    LiveState& live = p.live;
    double endBar = 0;  // carried from one answer to the next within this run
    for (bool asking = true; asking;) {
        const JoinedBarsAnswer read = ReadJoinedBarsAnswer(p.ui.InputBox(kJoinedBarsPrompt), endBar);
        switch (read.step) {
        case JoinedBarsAnswer::Step::Finish:
            asking = false;
            break;
        case JoinedBarsAnswer::Step::UnjoinAll:
            for (auto& bar : live.JoinedBars) bar.store(0);
            asking = false;
            break;
        case JoinedBarsAnswer::Step::BarsReversed:
            p.ui.MsgBox(kBarsReversed);
            break;
        case JoinedBarsAnswer::Step::Mark:
            for (std::int64_t bar = read.fromBar; bar <= read.toBar; ++bar)
                live.JoinedBars[static_cast<std::size_t>(bar)].store(read.join ? 1 : 0);
            break;
        }
    }
    ShowProcessingFile(p);
    ClearScore(p);
    live.SplitNote.store(LeadingNumber(s.SplitNoteText));
    ReReadMidiXml(p);
    StopPlaying(p);
    live.SkipBalance.store(p.form.Dont_map.Value());
}

bool ChooseAllVoices(Program& p) { return ChooseAllVoices(p, ReReadByKind); }

void Option1_Click(Program& p) { PlayAllVoices(p); }
void Option2_Click(Program& p) { PlayTwoHands(p); }
void Command8_Click(Program& p) { ChangeHandVoices(p); }
void Option3_Click(Program& p) { PlayHandsByPitch(p); }
void Note_Split_Click(Program& p) { ChangeSplitNote(p); }
void Command_var_hands_Click(Program& p) { JoinVoicesInBars(p); }

}  // namespace tap
