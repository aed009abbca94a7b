#include "play/PlayEngine.h"

#include <charconv>
#include <string_view>
#include <thread>

#include "score/PitchCodes.h"

namespace tap {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kDashLine = "-----------------------------------\r\n";  // 35 dashes
static_assert(kDashLine.size() == 35 + 2);

constexpr std::uint32_t NoteOn(int note, int velocity) {
    return PackShort(0x90, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity));
}
constexpr std::uint32_t NoteOff(int note) { return PackShort(0x80, static_cast<std::uint8_t>(note), 0); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The voice of a voice code: the absolute value of the number written in it, minus 10
// ("-11" is voice 1). Codes an import writes take the first branch; anything else is read as
// a plain signed integer, so a damaged text cannot make the engine allocate or throw.
int VoiceOfCode(std::string_view code) noexcept {
    if (code.size() == 3 && code[0] == '-' && IsDigit(code[1]) && IsDigit(code[2]))
        return (code[1] - '0') * 10 + (code[2] - '0') - 10;
    std::size_t i = 0;
    while (i < code.size() && code[i] == ' ') ++i;
    if (i < code.size() && (code[i] == '-' || code[i] == '+')) ++i;
    int number = 0;
    while (i < code.size() && IsDigit(code[i])) number = number * 10 + (code[i++] - '0');
    return number - 10;
}

int LevelOf(const Program& p, int voice) noexcept {
    if (voice < 0 || voice > kMaxVoice) return 0;  // no table entry: the note keeps its touch
    return p.VoiceLevel[static_cast<std::size_t>(voice)].load(std::memory_order_relaxed);
}

// Integer part of (100 - level) x velocity / 100, kept to what a MIDI data byte can carry:
// a level outside 0..100 would otherwise make a malformed message.
int ScaledVelocity(int level, int velocity) noexcept {
    const int scaled = (100 - level) * velocity / 100;
    return scaled < 0 ? 0 : scaled > 127 ? 127 : scaled;
}

char* WriteNumber(char* out, char* end, int value) noexcept {
    return std::to_chars(out, end, value).ptr;
}

// A blank before a non-negative number, a minus sign otherwise (bar 12 shows " 12").
char* WriteSignedNumber(char* out, char* end, int value) noexcept {
    if (value >= 0 && out != end) *out++ = ' ';
    return WriteNumber(out, end, value);
}

char* WriteText(char* out, char* end, std::string_view text) noexcept {
    for (char c : text) {
        if (out == end) break;
        *out++ = c;
    }
    return out;
}

void ShowBar(Program& p, int bar) noexcept {
    char buffer[16];
    char* end = WriteSignedNumber(buffer, buffer + sizeof buffer, bar);
    p.play.Readouts.Push(ReadoutTarget::Text3, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void ApplyBarLevelsUnlessSkipped(Program& p, int bar) noexcept {
    if (!p.settings.SkipBalance.load(std::memory_order_relaxed)) ApplyBarLevels(p, bar);
}

// The right hand has just moved to OnPosition(0): announce every bar that begins there.
void FollowBars(Program& p) noexcept {
    PlayState& play = p.play;
    const int on = play.OnPosition[0];
    // Bars past the table are never entered: a piece of 2000 bars played to its end waits
    // for bar 2001, which does not exist.
    if (play.NextBar < 0 || play.NextBar > kMaxBar) return;
    if (p.score.BarFirstSlot(kRightHand, kKindOn, play.NextBar) != on) return;

    ShowBar(p, play.NextBar);
    if (p.settings.TwoHands.load(std::memory_order_relaxed)) {
        const bool joined = p.settings.JoinedBars[static_cast<std::size_t>(play.NextBar)].load(
                                std::memory_order_relaxed) == 1;
        p.settings.SkipBalance.store(joined ? false : p.settings.DontMapChoice.load(std::memory_order_relaxed),
                                     std::memory_order_relaxed);
    }
    ApplyBarLevelsUnlessSkipped(p, play.NextBar);
    play.PlayingBar = play.NextBar;
    // A bar without a right-hand slot shares its first slot with the next bar: both are
    // announced now, the levels of each applied in bar order.
    while (play.NextBar <= kMaxBar) {
        ++play.NextBar;
        if (play.NextBar > kMaxBar || p.score.BarFirstSlot(kRightHand, kKindOn, play.NextBar) != on) break;
        ApplyBarLevelsUnlessSkipped(p, play.NextBar);
        ShowBar(p, play.NextBar);
    }
}

void Send(Program& p, std::uint32_t message) noexcept { p.midi.SendShort(message); }

void Sounded(PlayState& play, int note, int velocity) noexcept {
    auto& count = play.SoundingNotes[static_cast<std::size_t>(note)];
    if (velocity == 0) {  // a note-on with velocity 0 ends the note on the synthesiser
        if (count > 0) --count;
    } else if (count < 0xFFFF) {
        ++count;
    }
}

void Silenced(PlayState& play, int note) noexcept {
    auto& count = play.SoundingNotes[static_cast<std::size_t>(note)];
    if (count > 0) --count;
}

bool IsMidiNote(int note) { return note >= 0 && note <= 127; }

void KeyPress(Program& p, int hand, int velocity) noexcept {
    PlayState& play = p.play;
    int& position = play.OnPosition[static_cast<std::size_t>(hand)];
    ++position;  // never clamped: beyond the last slot a press only advances the count
    if (hand == kRightHand) FollowBars(p);
    if (position > p.score.SlotCount[static_cast<std::size_t>(hand)]) return;

    const std::string_view text = p.score.SlotNotesOn(hand, position);
    const std::size_t half = text.size() / 2;
    // The read-out goes out before the first note, so the window can never lag behind it.
    play.Readouts.Push(hand == kRightHand ? ReadoutTarget::Text1 : ReadoutTarget::Text4, text.substr(0, half),
                       " on");
    const bool showNotes = p.settings.ShowNotes.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < half; i += 3) {
        const std::string_view code = text.substr(i, 3);
        const int voice = VoiceOfCode(text.substr(i + half, 3));
        const int level = LevelOf(p, voice);
        if (showNotes) {
            char line[64];
            char* const end = line + sizeof line;
            char* out = WriteText(line, end, code);
            out = WriteText(out, end, " voice:");
            out = WriteSignedNumber(out, end, voice);
            out = WriteText(out, end, "  -");
            out = WriteNumber(out, end, level);
            out = WriteText(out, end, "%");
            out = WriteText(out, end, kLineBreak);
            const std::string_view shown(line, static_cast<std::size_t>(out - line));
            if (i + 3 == half) {
                play.Readouts.Push(ReadoutTarget::Text2, shown, kDashLine);
            } else {
                play.Readouts.Push(ReadoutTarget::Text2, shown);
            }
        }
        const int note = PitchCodeToNote(code);
        if (!IsMidiNote(note)) continue;  // a code beyond note 127 has no MIDI message
        const int outVelocity = ScaledVelocity(level, velocity);
        Send(p, NoteOn(note, outVelocity));
        Sounded(play, note, outVelocity);
    }
}

void KeyRelease(Program& p, int hand) noexcept {
    PlayState& play = p.play;
    int& position = play.OffPosition[static_cast<std::size_t>(hand)];
    ++position;
    if (position > p.score.SlotCount[static_cast<std::size_t>(hand)]) return;

    const std::string_view text = p.score.SlotNotesOff(hand, position);
    play.Readouts.Push(hand == kRightHand ? ReadoutTarget::Text1 : ReadoutTarget::Text4, text, " off");
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const int note = PitchCodeToNote(text.substr(i, 3));
        if (!IsMidiNote(note)) continue;
        Send(p, NoteOff(note));
        Silenced(play, note);
    }
}

void HandleMessage(Program& p, std::uint32_t message) noexcept {
    const unsigned status = message & 0xFF;
    if (status < 0x80 || status > 0x9F) {  // pedals, controllers, programs, clock: untouched
        Send(p, message);
        return;
    }
    const int key = static_cast<int>((message >> 8) & 0xFF);
    const int velocity = static_cast<int>((message >> 16) & 0xFF);
    const int hand = key > p.settings.SplitNote.load(std::memory_order_relaxed) ? kRightHand : kLeftHand;
    if (status >= 0x90 && velocity > 0) {
        KeyPress(p, hand, velocity);
    } else {
        KeyRelease(p, hand);
    }
}

}  // namespace

void InputCallback(Program& p, std::uint32_t message) noexcept {  // thread: midi
    PlayState& play = p.play;
    // Announce the callback before looking at the gate; CloseEngine clears the gate before
    // looking at the count. With both sides sequentially consistent, either this call sees
    // the gate closed or CloseEngine waits for it.
    play.InFlight.fetch_add(1, std::memory_order_seq_cst);
    if (play.Live.load(std::memory_order_seq_cst)) HandleMessage(p, message);
    play.InFlight.fetch_sub(1, std::memory_order_release);
}

void EngineInput(void* context, std::uint32_t message) noexcept {  // thread: midi
    InputCallback(*static_cast<Program*>(context), message);
}

void ApplyBarLevels(Program& p, int bar) noexcept {
    if (bar < 0) return;
    const BalanceLevels* levels = p.balance.Current();
    if (static_cast<std::size_t>(bar) >= levels->bars.size()) return;
    for (const BalanceItem& item : levels->bars[static_cast<std::size_t>(bar)])
        p.VoiceLevel[static_cast<std::size_t>(item.voice)].store(static_cast<std::int16_t>(item.level),
                                                               std::memory_order_relaxed);
}

void DrainReadouts(Program& p) {
    // Replacements of one box overwrite each other, so only the last of each is shown; the
    // listing lines are joined into one insertion, which leaves the caret where the separate
    // insertions would have left it.
    std::string replaced[4];
    bool has[4] = {};
    std::string listing;
    p.play.Readouts.Drain([&](ReadoutTarget target, std::string_view text) {
        const auto index = static_cast<std::size_t>(target);
        if (target == ReadoutTarget::Text2) {
            listing += text;
        } else {
            replaced[index].assign(text);
            has[index] = true;
        }
    });
    if (has[static_cast<std::size_t>(ReadoutTarget::Text3)])
        p.form.Text3.SetText(std::move(replaced[static_cast<std::size_t>(ReadoutTarget::Text3)]));
    if (has[static_cast<std::size_t>(ReadoutTarget::Text1)])
        p.form.Text1.SetText(std::move(replaced[static_cast<std::size_t>(ReadoutTarget::Text1)]));
    if (has[static_cast<std::size_t>(ReadoutTarget::Text4)])
        p.form.Text4.SetText(std::move(replaced[static_cast<std::size_t>(ReadoutTarget::Text4)]));
    if (!listing.empty()) p.form.Text2.InsertAtCaret(listing);
}

void OpenEngine(Program& p) { p.play.Live.store(true, std::memory_order_seq_cst); }

void CloseEngine(Program& p) {
    p.play.Live.store(false, std::memory_order_seq_cst);
    // At most one callback can be running, for a few microseconds; the MIDI thread never
    // waits for this one, so waiting here cannot deadlock.
    while (p.play.InFlight.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

void ReleaseHangingNotes(Program& p) {
    for (int note = 0; note <= 127; ++note) {
        auto& count = p.play.SoundingNotes[static_cast<std::size_t>(note)];
        for (; count > 0; --count) p.midi.SendShort(NoteOff(note));
    }
}

}  // namespace tap
