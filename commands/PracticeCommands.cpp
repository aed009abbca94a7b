/*
 * Practice menu commands that loop bars, play the piece back for listening, choose the accompanied
 * hand and switch the click options. The loop range is packed into the atomic p.live.LoopBars:
 * SetLoopBars writes it, and ListenFromHere and FollowListening read it back. ListenFromHere
 * builds a passage from the current bar, trims it to the loop, and hands it to p.listener together
 * with the opened devices. FollowListening runs on a timer; it stops a listening that has finished
 * and starts it again at the loop's first bar unless a stop was asked. The menu ticks are redrawn
 * from p.settings after each change, and WirePracticeMenu's handlers hold p by reference, so p
 * must outlive the form.
 */
#include "commands/PracticeCommands.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "commands/Accompaniment.h"
#include "commands/BarNumber.h"
#include "commands/PlayCommands.h"
#include "play/LoopBars.h"
#include "score/NumberText.h"

namespace tap {
namespace {

// Whole numbers "A-B", nothing else.
bool ParseBarRange(std::string_view text, int& first, int& last) {
    // With no dash the text is refused; "5-8" gives first 5 and last 8.
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& value) {
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end-pointer test refuses trailing text and from_chars refuses leading blanks, so
        // "5-8x" and " 5-8" both fail, and so does an empty part such as "5-".
        return result.ec == std::errc() && result.ptr == part.data() + part.size();
    };
    // The text splits at the first dash, so "-3-5" fails because the part before that dash is
    // empty.
    return number(text.substr(0, dash), first) && number(text.substr(dash + 1), last);
}

}  // namespace

bool SetLoopBars(Program& p, std::string_view text) {
    if (text.empty()) {
        // Zero is the value this file stores for no loop, and the bar position is left untouched.
        p.live.LoopBars.store(0);
        return true;
    }
    int first = 0;
    int last = 0;
    // The range is checked only after a successful parse: "8-5", "0-3" and a last bar beyond
    // p.score.LastBar are all refused, and LoopBars keeps its old value.
    if (!ParseBarRange(text, first, last) || first < 1 || first > last || last > p.score.LastBar) {
        p.ui.MsgBox("Loop bars: give the first and the last bar, as 5-8, from 1 to" + SignedNumberText(p.score.LastBar));
        return false;
    }
    p.live.LoopBars.store(PackLoopBars(first, last));
    return true;
}

std::vector<TimedNote> ListeningPassage(const Program& p, int bar, double tempoPercent) {
    // The passage options come from the same source that playing uses; only the tempo is replaced
    // here.
    PassageOptions options = ProgramPassage(p, bar);
    options.tempoPercent = tempoPercent;
    return BuildPassage(p.score, p.times, options);
}

namespace {

// A passage played up to the end of bar last: what sounds from the first press past it on is
// left out (the walk releases whatever still sounds at its end).
void EndPassageAtBar(std::vector<TimedNote>& passage, int last) {
    // This relies on the passage being in time order. Everything from the first press in a later
    // bar is cut, so with last = 8 a release in bar 9 that comes before any bar-9 press is kept.
    const auto past = std::find_if(passage.begin(), passage.end(),
                                   [last](const TimedNote& note) { return note.press && note.bar > last; });
    passage.erase(past, passage.end());
}

}  // namespace

bool ListenFromHere(Program& p, double tempoPercent) {
    // Any playing or listening in progress is stopped first, so two passages never send to the
    // output at once.
    StopPlaying(p);
    FormModel& f = p.form;
    // Listening is refused when neither hand has slots or when the times do not cover the score.
    if (p.score.SlotCount[kRightHand] + p.score.SlotCount[kLeftHand] <= 0 || !p.times.Covers(p.score)) {
        p.ui.MsgBox("Nothing to listen to: open a music file first");
        return false;
    }
    if (f.List3.ListIndex() < 0) {
        p.ui.MsgBox("Please select an Output Device");
        return false;
    }
    // PlayingBar is clamped to 0..LastBar before it is mapped through BarInTable.
    int bar = BarInTable(std::clamp(p.live.PlayingBar, 0, p.score.LastBar));
    // While a loop is set, listening plays within it: from its first bar unless already inside.
    const LoopRange loop = UnpackLoopBars(p.live.LoopBars.load());
    // With a loop of 5-8, a bar of 12 becomes 5, while a bar of 6 stays 6.
    if (loop.On() && (bar < loop.first || bar > loop.last)) bar = loop.first;
    std::vector<TimedNote> passage = ListeningPassage(p, bar, tempoPercent);
    // The passage is trimmed only while a loop is set; otherwise it runs to the piece's end.
    if (loop.On()) EndPassageAtBar(passage, loop.last);
    TellDeviceProblem(p, p.midi.OutOpen(f.List3.ListIndex()));
    // An input device is optional; without one, nothing in this function opens an input that a key
    // could use to end the listening.
    if (f.List2.ListIndex() >= 0) {
        // Any key ends it; the keyboard's messages go nowhere else meanwhile.
        TellDeviceProblem(p, p.midi.InOpen(f.List2.ListIndex(), &StopOnKey, &p.listener));
        p.midi.InStart();
    }
    // The device lists stay disabled while their devices are open, so the selection cannot change
    // under the listener.
    f.List2.SetEnabled(false);
    f.List3.SetEnabled(false);
    f.Command1.SetEnabled(false);
    f.Command2.SetEnabled(true);
    // The passage is moved into the listener, which publishes the positions it reaches into
    // p.live.Shown.
    p.listener.Start(std::move(passage), p.midi, &p.live.Shown);
    return true;
}

void FollowListening(Program& p) {
    // Nothing is done until a started listening has stopped sounding.
    if (!p.listener.Started() || p.listener.Playing()) return;
    // A loop's end, reached by itself, begins the loop again; a key or "Stop playing" ends it.
    const LoopRange loop = UnpackLoopBars(p.live.LoopBars.load());
    // StopRequested is read before StopPlaying ends the listening, so a key or a stop still counts
    // as a request and prevents the restart.
    const bool again = loop.On() && !p.listener.StopRequested();
    StopPlaying(p);
    if (!again) return;
    // Setting PlayingBar to the loop's first bar makes ListenFromHere start there; it restarts at
    // the stored listening tempo, not at the tempo of the listening that just ended.
    p.live.PlayingBar = loop.first;
    ListenFromHere(p, p.settings.ListenTempoPercent);
}

// Any value other than 0 or 1 becomes -1, so 2 means the player plays both hands.
void ChooseAccompaniedHand(Program& p, int hand) { p.settings.AccompaniedHand = hand == 0 || hand == 1 ? hand : -1; }

void AskLoopBars(Program& p) {
    const std::optional<std::string> answer = p.ui.InputBoxOrCancel("Loop bars? (as 5-8; empty: no loop)");
    if (!answer) return;  // cancelled: the loop stays as it was
    // The item is ticked only when the range was accepted and non-empty; an accepted empty answer
    // unticks it, and a refused answer leaves the tick as it was.
    if (SetLoopBars(p, *answer)) p.form.LoopBarsItem.SetValue(!answer->empty());
}

void ListenAtListeningTempo(Program& p) { ListenFromHere(p, p.settings.ListenTempoPercent); }

void AskListeningTempo(Program& p) {
    const std::string answer =
        p.ui.InputBox("Listening tempo, percent of the written tempo (25–200):\r\nNow " +
                      ShortestDecimal(p.settings.ListenTempoPercent) + " percent. Empty keeps it.");
    if (answer.empty()) return;
    const double percent = LeadingNumber(answer);
    // An out-of-range value leaves the previous listening tempo in place.
    if (percent < kMinTempoPercent || percent > kMaxTempoPercent) {
        p.ui.MsgBox("The listening tempo lies between 25 and 200 percent");
        return;
    }
    p.settings.ListenTempoPercent = percent;
}

namespace {

void ToggleAccompaniedHand(Program& p, int hand) {
    // Choosing the hand that is already chosen gives -1: with the left hand accompanied, clicking
    // left again makes the player play both hands.
    ChooseAccompaniedHand(p, p.settings.AccompaniedHand == hand ? -1 : hand);
    // Both ticks are recomputed from the setting, so at most one of them is shown ticked.
    p.form.AccompanyLeftItem.SetValue(p.settings.AccompaniedHand == kLeftHand);
    p.form.AccompanyRightItem.SetValue(p.settings.AccompaniedHand == kRightHand);
}

}  // namespace

void ToggleProgramPlaysLeftHand(Program& p) { ToggleAccompaniedHand(p, kLeftHand); }
void ToggleProgramPlaysRightHand(Program& p) { ToggleAccompaniedHand(p, kRightHand); }

void ShowClickChoices(Program& p) {
    p.form.CountInItem.SetValue(p.settings.CountIn);
    p.form.MetronomeItem.SetValue(p.settings.Metronome);
}

void ToggleCountIn(Program& p) {
    // The setting is flipped first and the ticks are then redrawn from it.
    p.settings.CountIn = !p.settings.CountIn;
    ShowClickChoices(p);
}

void ToggleMetronome(Program& p) {
    p.settings.Metronome = !p.settings.Metronome;
    ShowClickChoices(p);
}

void LoopBarsItem_Click(Program& p) { AskLoopBars(p); }
void ListenItem_Click(Program& p) { ListenAtListeningTempo(p); }
void ListenTempoItem_Click(Program& p) { AskListeningTempo(p); }
void AccompanyLeftItem_Click(Program& p) { ToggleProgramPlaysLeftHand(p); }
void AccompanyRightItem_Click(Program& p) { ToggleProgramPlaysRightHand(p); }
void CountInItem_Click(Program& p) { ToggleCountIn(p); }
void MetronomeItem_Click(Program& p) { ToggleMetronome(p); }

void WirePracticeMenu(Program& p) {
    FormModel& f = p.form;
    // Each lambda captures p by reference, so p must outlive the form's controls.
    f.LoopBarsItem.Click = [&p] { LoopBarsItem_Click(p); };
    f.ListenItem.Click = [&p] { ListenItem_Click(p); };
    f.ListenTempoItem.Click = [&p] { ListenTempoItem_Click(p); };
    f.AccompanyLeftItem.Click = [&p] { AccompanyLeftItem_Click(p); };
    f.AccompanyRightItem.Click = [&p] { AccompanyRightItem_Click(p); };
    f.CountInItem.Click = [&p] { CountInItem_Click(p); };
    f.MetronomeItem.Click = [&p] { MetronomeItem_Click(p); };
}

}  // namespace tap
