#include "play/PlayEngine.h"

#include <charconv>
#include <string_view>
#include <thread>

#include "play/LoopBars.h"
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

int LevelOf(const LiveState& live, int voice) noexcept {
    if (voice < 0 || voice > kMaxVoice) return 0;  // no table entry: the note keeps its touch
    return live.VoiceLevel[static_cast<std::size_t>(voice)].load(std::memory_order_relaxed);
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

void ShowBar(PlayEngine& e, int bar) noexcept {
    char buffer[16];
    char* end = WriteSignedNumber(buffer, buffer + sizeof buffer, bar);
    e.live.Readouts.Push(ReadoutTarget::PlayingBar, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void ApplyBarLevelsUnlessSkipped(PlayEngine& e, int bar) noexcept {
    if (!e.live.SkipBalance.load(std::memory_order_relaxed)) ApplyBarLevels(e.live, bar);
}

// Enters bar NextBar, whose first right-hand slot is on: shows it, applies its levels, and
// announces with it the bars after it, up to lastBar, that begin at the same slot.
void EnterBars(PlayEngine& e, int on, int lastBar) noexcept {
    LiveState& play = e.live;
    ShowBar(e, play.NextBar);
    if (e.live.TwoHands.load(std::memory_order_relaxed)) {
        const bool joined = e.live.JoinedBars[static_cast<std::size_t>(play.NextBar)].load(
                                std::memory_order_relaxed) == 1;
        e.live.SkipBalance.store(joined ? false : e.live.DontMapChoice.load(std::memory_order_relaxed),
                                     std::memory_order_relaxed);
    }
    ApplyBarLevelsUnlessSkipped(e, play.NextBar);
    play.PlayingBar = play.NextBar;
    // A bar without a right-hand slot shares its first slot with the next bar: both are
    // announced now, the levels of each applied in bar order.
    while (play.NextBar <= lastBar) {
        ++play.NextBar;
        if (play.NextBar > lastBar || e.score.BarFirstSlot(kRightHand, kKindOn, play.NextBar) != on) break;
        ApplyBarLevelsUnlessSkipped(e, play.NextBar);
        ShowBar(e, play.NextBar);
    }
}

// The right hand has just moved to OnPosition(0): announce every bar that begins there.
void FollowBars(PlayEngine& e) noexcept {
    LiveState& play = e.live;
    const int on = play.OnPosition[0];
    // Bars past the table are never entered: a piece of 2000 bars played to its end waits
    // for bar 2001, which does not exist.
    if (play.NextBar < 0 || play.NextBar > kMaxBar) return;
    if (e.score.BarFirstSlot(kRightHand, kKindOn, play.NextBar) != on) return;
    EnterBars(e, on, kMaxBar);
}

void Send(PlayEngine& e, std::uint32_t message) noexcept { e.midi.SendShort(message); }

void MarkSounding(LiveState& play, int note, bool sounding) noexcept {
    const std::uint64_t bit = std::uint64_t{1} << (note % 64);
    auto& word = play.SoundingMask[static_cast<std::size_t>(note / 64)];
    word = sounding ? word | bit : word & ~bit;
}

void Sounded(LiveState& play, int note, int velocity) noexcept {
    auto& count = play.SoundingNotes[static_cast<std::size_t>(note)];
    if (velocity == 0) {  // a note-on with velocity 0 ends the note on the synthesiser
        if (count > 0) --count;
    } else if (count < 0xFFFF) {
        ++count;
    }
    MarkSounding(play, note, count != 0);
}

void Silenced(LiveState& play, int note) noexcept {
    auto& count = play.SoundingNotes[static_cast<std::size_t>(note)];
    if (count > 0) --count;
    MarkSounding(play, note, count != 0);
}

bool IsMidiNote(int note) { return note >= 0 && note <= 127; }

void SilenceSounding(LiveState& play, MidiDevices& midi) noexcept {
    for (int note = 0; note <= 127; ++note) {
        auto& count = play.SoundingNotes[static_cast<std::size_t>(note)];
        for (; count > 0; --count) midi.SendShort(NoteOff(note));
    }
    play.SoundingMask = {};
}

// Both hands go back to the loop's first bar: what sounds is silenced (the keys still held then
// release nothing), the levels in force there are set, and the bar is entered at once, so
// a loop whose right hand has nothing to play still shows its bar.
void WrapLoop(PlayEngine& e, const LoopRange& loop) noexcept {
    const int bar = loop.first;
    LiveState& play = e.live;
    SilenceSounding(play, e.midi);
    for (std::size_t h = 0; h < 2; ++h) {
        play.SwallowedReleases[h] = play.HeldKeys[h];
        play.OnPosition[h] = e.score.BarFirstSlot(static_cast<int>(h), kKindOn, bar) - 1;
        play.OffPosition[h] = e.score.BarFirstSlot(static_cast<int>(h), kKindOff, bar) - 1;
    }
    for (auto& level : play.VoiceLevel) level.store(0, std::memory_order_relaxed);
    if (!play.SkipBalance.load(std::memory_order_relaxed))
        for (int c = 0; c < bar; ++c) ApplyBarLevels(play, c);
    play.NextBar = bar;
    EnterBars(e, e.score.BarFirstSlot(kRightHand, kKindOn, bar), loop.last);
}

// What a press does to a loop: nothing, or it wraps it (both hands back at its first bar,
// wrappedTo), or it is spent (a hand without a slot in the loop sounds nothing once it has
// reached it).
struct LoopPress {
    bool spent = false;
    int wrappedTo = -1;
};

LoopPress LoopTakesPress(PlayEngine& e, int hand) noexcept {
    const LoopRange loop = UnpackLoopBars(e.live.LoopBars.load(std::memory_order_relaxed));
    if (!loop.On()) return {};
    const int first = e.score.BarFirstSlot(hand, kKindOn, loop.first);
    const int after = SlotAfterLoop(e.score, hand, kKindOn, loop);
    if (e.live.OnPosition[static_cast<std::size_t>(hand)] + 1 < after) return {};
    if (first < after) {
        WrapLoop(e, loop);
        return {false, loop.first};
    }
    ++e.live.SwallowedReleases[static_cast<std::size_t>(hand)];
    return {true, -1};
}

// The hand's next slot sounds.
void SoundNextChord(PlayEngine& e, int hand, int velocity) noexcept {
    LiveState& play = e.live;
    int& position = play.OnPosition[static_cast<std::size_t>(hand)];
    ++position;  // never clamped: beyond the last slot a press only advances the count
    if (hand == kRightHand) FollowBars(e);
    if (position > e.score.SlotCount[static_cast<std::size_t>(hand)]) return;

    const std::string_view text = e.score.SlotNotesOn(hand, position);
    const std::size_t half = text.size() / 2;
    // The read-out goes out before the first note, so the window can never lag behind it.
    play.Readouts.Push(hand == kRightHand ? ReadoutTarget::RightHandChord : ReadoutTarget::LeftHandChord, text.substr(0, half),
                       " on");
    const bool showNotes = e.live.ShowNotes.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < half; i += 3) {
        const std::string_view code = text.substr(i, 3);
        const int voice = VoiceOfCode(text.substr(i + half, 3));
        const int level = LevelOf(e.live, voice);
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
                play.Readouts.Push(ReadoutTarget::NoteListing, shown, kDashLine);
            } else {
                play.Readouts.Push(ReadoutTarget::NoteListing, shown);
            }
        }
        const int note = PitchCodeToNote(code);
        if (!IsMidiNote(note)) continue;  // a code beyond note 127 has no MIDI message
        const int outVelocity = ScaledVelocity(level, velocity);
        Send(e, NoteOn(note, outVelocity));
        Sounded(play, note, outVelocity);
    }
}

// The bar the press wrapped the loop to; -1 when it did not wrap it.
int KeyPress(PlayEngine& e, int hand, int velocity) noexcept {
    const LoopPress loop = LoopTakesPress(e, hand);
    ++e.live.HeldKeys[static_cast<std::size_t>(hand)];
    if (!loop.spent) SoundNextChord(e, hand, velocity);
    return loop.wrappedTo;
}

void KeyRelease(PlayEngine& e, int hand) noexcept {
    LiveState& play = e.live;
    const auto h = static_cast<std::size_t>(hand);
    if (play.HeldKeys[h] > 0) --play.HeldKeys[h];
    if (play.SwallowedReleases[h] > 0) {
        --play.SwallowedReleases[h];
        return;
    }
    int& position = play.OffPosition[static_cast<std::size_t>(hand)];
    ++position;
    if (position > e.score.SlotCount[static_cast<std::size_t>(hand)]) return;

    const std::string_view text = e.score.SlotNotesOff(hand, position);
    play.Readouts.Push(hand == kRightHand ? ReadoutTarget::RightHandChord : ReadoutTarget::LeftHandChord, text, " off");
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const int note = PitchCodeToNote(text.substr(i, 3));
        if (!IsMidiNote(note)) continue;
        Send(e, NoteOff(note));
        Silenced(play, note);
    }
}

void FollowPedal(LiveState& play, std::uint32_t message) noexcept {
    const std::uint8_t bit = PedalBit(static_cast<int>((message >> 8) & 0xFF));
    if (bit == 0) return;
    auto& down = play.PedalsDown[message & 0x0F];
    down = ((message >> 16) & 0xFF) != 0 ? down | bit : down & ~bit;
}

void HandleMessage(PlayEngine& e, std::uint32_t message) noexcept {
    const unsigned status = message & 0xFF;
    if (status < 0x80 || status > 0x9F) {  // pedals, controllers, programs, clock: untouched
        if ((status & 0xF0) == 0xB0) FollowPedal(e.live, message);
        Send(e, message);
        return;
    }
    const int key = static_cast<int>((message >> 8) & 0xFF);
    const int velocity = static_cast<int>((message >> 16) & 0xFF);
    const int accompanied = e.live.AccompaniedHand.load(std::memory_order_relaxed);
    const int hand = accompanied >= 0 ? 1 - (accompanied & 1)
                     : key > e.live.SplitNote.load(std::memory_order_relaxed) ? kRightHand
                                                                                : kLeftHand;
    if (status >= 0x90 && velocity > 0) {
        const int wrappedTo = KeyPress(e, hand, velocity);
        if (accompanied >= 0) {
            PlayerTaps& taps = e.live.PlayerPresses;
            taps.Push({e.live.OnPosition[static_cast<std::size_t>(hand)], taps.clock(taps.clockContext), wrappedTo});
        }
    } else {
        KeyRelease(e, hand);
    }
    PublishPositions(e.live);
}

}  // namespace

void InputCallback(PlayEngine& e, std::uint32_t message) noexcept {  // thread: midi
    LiveState& play = e.live;
    // Announce the callback before looking at the gate; CloseEngine clears the gate before
    // looking at the count. With both sides sequentially consistent, either this call sees
    // the gate closed or CloseEngine waits for it.
    play.InFlight.fetch_add(1, std::memory_order_seq_cst);
    if (play.Live.load(std::memory_order_seq_cst)) HandleMessage(e, message);
    play.InFlight.fetch_sub(1, std::memory_order_release);
}

void EngineInput(void* context, std::uint32_t message) noexcept {  // thread: midi
    InputCallback(*static_cast<PlayEngine*>(context), message);
}

void ApplyBarLevels(LiveState& live, int bar) noexcept {
    if (bar < 0) return;
    const BalanceLevels* levels = live.balance.Current();
    if (static_cast<std::size_t>(bar) >= levels->bars.size()) return;
    for (const BalanceItem& item : levels->bars[static_cast<std::size_t>(bar)])
        live.VoiceLevel[static_cast<std::size_t>(item.voice)].store(static_cast<std::int16_t>(item.level),
                                                                  std::memory_order_relaxed);
}

void OpenEngine(LiveState& live) {
    live.HeldKeys = {};
    live.SwallowedReleases = {};
    live.Live.store(true, std::memory_order_seq_cst);
}

void CloseEngine(LiveState& live) {
    live.Live.store(false, std::memory_order_seq_cst);
    // At most one callback can be running, for a few microseconds; the MIDI thread never
    // waits for this one, so waiting here cannot deadlock.
    while (live.InFlight.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

void ReleaseHangingNotes(LiveState& live, MidiDevices& midi) { SilenceSounding(live, midi); }

std::uint8_t PedalBit(int controller) noexcept {
    switch (controller) {
        case 64: return 1;  // sustain
        case 66: return 2;  // sostenuto
        case 67: return 4;  // soft
        default: return 0;
    }
}

void ReleaseHeldPedals(LiveState& live, MidiDevices& midi) {
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        for (int controller : {64, 66, 67})
            if ((live.PedalsDown[channel] & PedalBit(controller)) != 0)
                midi.SendShort(PackShort(static_cast<std::uint8_t>(0xB0 | channel),
                                         static_cast<std::uint8_t>(controller), 0));
        live.PedalsDown[channel] = 0;
    }
}

void PublishPositions(LiveState& live) noexcept {
    Positions now;
    now.on = live.OnPosition;
    now.off = live.OffPosition;
    now.playingBar = live.PlayingBar;
    now.held = live.SoundingMask;
    live.Shown.Publish(now);
}

void ClearVoiceLevels(LiveState& live) {
    for (auto& level : live.VoiceLevel) level.store(0, std::memory_order_relaxed);
}

}  // namespace tap
