/*
 * Works out everything the music view shows from a ScoreModel, the hands' positions and the view
 * settings, without drawing anything. KeyRangeOf picks the keys from the piece's notes, and
 * BuildMusicView takes that range together with the positions. For each hand it derives a
 * HandState (next slot, its bar and chord, ended or empty), wrapping positions inside a loop. It
 * then lays out the roll of coming bars and the cursor columns. PlayersBar, StatusLines and the
 * MusicView members read the finished view, while KeySpanOf turns a key into its horizontal span
 * on a strip of any width.
 */
#include "view/MusicView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "play/devices/ComputerKeyboard.h"
#include "score/PitchCodes.h"

namespace tap {
namespace {

constexpr int kMargin = 2;        // keys shown beyond the piece's lowest and highest note
constexpr int kFewestKeys = 25;   // two octaves, so a one-note piece still looks like a keyboard
constexpr int kBarsAlwaysShown = 3;  // the hand's bar and the two after it

// Keeps a note within the 88 piano keys, 21 to 108.
int ClampKey(int note) { return std::clamp(note, kLowestPianoKey, kHighestPianoKey); }

// Steps down past black keys; a black key always has a white neighbour, so this moves at most one
// step.
int WhiteAtOrBelow(int note) {
    while (note > kLowestPianoKey && IsBlackKey(note)) --note;
    return note;
}
int WhiteAtOrAbove(int note) {
    while (note < kHighestPianoKey && IsBlackKey(note)) ++note;
    return note;
}

// For a piece holding only note 60, KeyRangeOf passes 58..62 (5 keys); each round adds one key
// below and one above, so after ten rounds 48..72 spans 25 keys, and both ends are already white.
KeyRange Widened(int low, int high) {
    low = ClampKey(low);
    high = ClampKey(high);
    // Stops once both ends sit at the piano's limits, so a range hemmed in at one end keeps
    // growing only at the other.
    while (high - low + 1 < kFewestKeys && (low > kLowestPianoKey || high < kHighestPianoKey)) {
        if (low > kLowestPianoKey) --low;
        // Re-checked after lowering, so a shortfall of one key is made up at the bottom alone.
        if (high - low + 1 < kFewestKeys && high < kHighestPianoKey) ++high;
    }
    return {WhiteAtOrBelow(low), WhiteAtOrAbove(high)};
}

// First slot of a bar for a hand; 0 when the bar has none stored.
int FirstSlot(const ScoreModel& score, int hand, int bar) { return score.BarFirstSlot(hand, kKindOn, bar); }

// The slots of a bar: from its first slot up to the next bar's, or the end of the piece.
std::pair<int, int> SlotsOfBar(const ScoreModel& score, int hand, int bar) {
    // count is the hand's last slot number; slots are numbered from 1.
    const int count = score.SlotCount[static_cast<std::size_t>(hand)];
    const int first = FirstSlot(score, hand, bar);
    // An empty pair means the bar shows no chords for this hand; callers loop from first to end
    // and do nothing.
    if (first <= 0 || first > count) return {first, first};
    int end = count + 1;
    // Later bars without a slot of this hand are skipped. With 10 slots, bar 2 starting at 4, bar
    // 3 empty and bar 4 at 8, the result is {4, 8}, i.e. slots 4 to 7.
    for (int later = bar + 1; later <= score.LastBar; ++later) {
        const int next = FirstSlot(score, hand, later);
        if (next > 0) {
            end = std::clamp(next, first, count + 1);
            break;
        }
    }
    return {first, end};
}

// The bar holding a slot: the last bar that begins at or before it (a bar without slots of
// this hand begins where the next one does, so the later bar wins).
int BarOfSlot(const ScoreModel& score, int hand, int slot) {
    // Stays 0 when no bar begins at or before the slot.
    int bar = 0;
    for (int b = 0; b <= score.LastBar && b <= kMaxBar; ++b) {
        const int first = FirstSlot(score, hand, b);
        if (first > 0 && first <= slot) bar = b;
    }
    return bar;
}

// A hand's slots within the looped bars, [first, after); first 0 when it has none there.
std::pair<int, int> LoopSlots(const ScoreModel& score, int hand, int loopFirst, int loopLast) {
    // first comes from the first looped bar that has slots, second from the end of the last such
    // bar, so empty bars inside the loop are bridged.
    std::pair<int, int> slots{0, 0};
    for (int bar = loopFirst; bar <= loopLast && bar <= score.LastBar; ++bar) {
        const auto [first, end] = SlotsOfBar(score, hand, bar);
        if (first <= 0 || end <= first) continue;
        if (slots.first == 0) slots.first = first;
        slots.second = end;
    }
    return slots;
}

Chord ChordAt(const ScoreModel& score, int hand, int slot) {
    Chord chord;
    chord.slot = slot;
    const std::string_view text = score.SlotNotesOn(hand, slot);
    // A slot's text holds its pitch codes in the first half and voice codes in the second; only
    // the first half is read, three characters per code. For 12 characters, codes start at 0 and
    // 3.
    const std::size_t half = text.size() / 2;
    std::vector<std::pair<int, std::string>> named;
    for (std::size_t i = 0; i + 3 <= half; i += 3) {
        const int note = PitchCodeToNote(text.substr(i, 3));
        if (note < 0 || note > 127) continue;
        named.emplace_back(note, NoteName(text.substr(i, 3)));
    }
    // Pairs sort by note, then name, and duplicates of a note keep the first, so notes and names
    // stay parallel and lowest first; NextHandOf and NextNameOf rely on that order.
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                named.end());
    for (auto& [note, name] : named) {
        chord.notes.push_back(note);
        chord.names.push_back(std::move(name));
    }
    return chord;
}

HandState StateOf(const ScoreModel& score, int hand, int on) {
    HandState state;
    const int count = score.SlotCount[static_cast<std::size_t>(hand)];
    // on is how many slots the hand has sounded, so the next slot is on + 1, and the hand has
    // ended once on reaches the slot count.
    state.noNotes = count <= 0;
    state.ended = !state.noNotes && on >= count;
    state.nextSlot = std::max(1, on + 1);
    if (state.noNotes) return state;
    // An ended hand still reports the bar of its last slot; with 10 slots and on = 10, nextSlot is
    // 11 but the bar shown is that of slot 10.
    const int shownSlot = std::min(state.nextSlot, count);
    state.bar = BarOfSlot(score, hand, shownSlot);
    const auto [first, end] = SlotsOfBar(score, hand, state.bar);
    state.chordsInBar = std::max(0, end - first);
    // Kept within 1..chordsInBar, even when the bar's slot range comes out empty.
    state.chordInBar = std::clamp(shownSlot - first + 1, 1, std::max(1, state.chordsInBar));
    if (!state.ended) state.next = ChordAt(score, hand, state.nextSlot);
    return state;
}

const char* HandName(int hand) { return hand == kRightHand ? "Right hand" : "Left hand"; }

std::string JoinNames(const Chord& chord) {
    std::string joined;
    for (const auto& name : chord.names) {
        if (!joined.empty()) joined += ' ';
        joined += name;
    }
    return joined.empty() ? "(rest)" : joined;
}

// The hand a row of the computer keyboard plays, as the engine decides it by the split.
std::string RowHand(std::string_view row, double split) {
    bool right = false;
    bool left = false;
    for (char key : row) {
        const int note = MidiKeyOfPcKey(key);
        if (note < 0) continue;
        (note > split ? right : left) = true;
    }
    return right && left ? "both hands" : right ? "the right hand" : "the left hand";
}

}  // namespace

bool IsBlackKey(int note) {
    // Adding 12 before the second modulo maps negative notes into 0..11, e.g. -1 gives 11.
    const int pitchClass = ((note % 12) + 12) % 12;
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

std::vector<int> SlotNotes(std::string_view slotText) {
    std::vector<int> notes;
    const std::size_t half = slotText.size() / 2;
    // Same parsing as ChordAt, without names: first half of the text, three characters per code.
    for (std::size_t i = 0; i + 3 <= half; i += 3) {
        const int note = PitchCodeToNote(slotText.substr(i, 3));
        if (note >= 0 && note <= 127) notes.push_back(note);
    }
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

std::string NoteName(std::string_view code) {
    std::string name;
    // Shorter codes are returned unchanged. Otherwise the second character is the accidental, and
    // everything from the third on is the octave.
    if (code.size() < 3) return std::string(code);
    name += code[0];
    switch (code[1]) {
        case '#': name += '#'; break;
        case 'x': name += "##"; break;
        case 'b': name += 'b'; break;
        case 'B': name += "bb"; break;
        default: break;  // 'n': natural, written without a sign
    }
    name += code.substr(2);
    return name;
}

KeyRange KeyRangeOf(const ScoreModel& score) {
    // Sentinels outside 0..127, so any valid note replaces them; high stays -1 when the piece has
    // no playable note.
    int low = 128;
    int high = -1;
    for (int hand = 0; hand < 2; ++hand)
        for (int slot = 1; slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot) {
            const std::string_view text = score.SlotNotesOn(hand, slot);
            const std::size_t half = text.size() / 2;
            for (std::size_t i = 0; i + 3 <= half; i += 3) {
                const int note = PitchCodeToNote(text.substr(i, 3));
                if (note < 0 || note > 127) continue;
                low = std::min(low, note);
                high = std::max(high, note);
            }
        }
    // Without notes the default range 48..84 is used.
    if (high < 0) return KeyRange{};
    return Widened(low - kMargin, high + kMargin);
}

int MusicView::NextHandOf(int note) const {
    // binary_search needs next.notes sorted, which ChordAt guarantees.
    const auto holds = [&](int hand) {
        const auto& notes = hands[static_cast<std::size_t>(hand)].next.notes;
        return std::binary_search(notes.begin(), notes.end(), note);
    };
    const bool right = holds(kRightHand);
    const bool left = holds(kLeftHand);
    return right && left ? 2 : right ? kRightHand : left ? kLeftHand : -1;
}

std::uint32_t MusicView::ColourOfHand(int hand) const {
    // The program's hand takes its own colour instead of the usual hand colour.
    if (hand == programHand) return kProgramColour;
    return hand == kRightHand ? kRightHandColour : kLeftHandColour;
}

std::vector<std::uint32_t> MusicView::KeyColours(int note) const {
    const int holder = NextHandOf(note);
    std::vector<std::uint32_t> colours;
    // Right before left, so a note in both hands' next chords gives two colours in that order.
    if (holder == kRightHand || holder == 2) colours.push_back(ColourOfHand(kRightHand));
    if (holder == kLeftHand || holder == 2) colours.push_back(ColourOfHand(kLeftHand));
    return colours;
}

std::string MusicView::NextNameOf(int note) const {
    // hands is indexed by hand number, so the right hand (0) is searched first.
    for (const HandState& hand : hands) {
        const auto& notes = hand.next.notes;
        const auto found = std::lower_bound(notes.begin(), notes.end(), note);
        if (found == notes.end() || *found != note) continue;
        const auto i = static_cast<std::size_t>(found - notes.begin());
        // Guards against a chord whose names list is shorter than its notes list.
        if (i >= hand.next.names.size()) continue;
        std::string name = hand.next.names[i];
        // Strips the octave, including a minus sign: "Db4" becomes "Db".
        while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) != 0 || name.back() == '-'))
            name.pop_back();
        return name;
    }
    return {};
}

MusicView BuildMusicView(const ScoreModel& score, const KeyRange& keys, const Positions& at,
                         const ViewSettings& settings) {
    MusicView view;
    view.keys = keys;
    view.positions = at;
    view.lastBar = score.LastBar;
    view.computerKeyboard = settings.computerKeyboard;
    // Any value other than the right or left hand means the player plays both.
    view.programHand = settings.programHand == kRightHand || settings.programHand == kLeftHand ? settings.programHand : -1;
    // A loop is kept only when loopLast is positive and not before loopFirst; otherwise the view
    // has no loop.
    if (settings.loopLast > 0 && settings.loopFirst <= settings.loopLast) {
        view.loopFirst = settings.loopFirst;
        view.loopLast = settings.loopLast;
    }
    if (settings.twoHands) {
        // Floored, so a split of 64.5 gives 64. The range check admits one below the lowest key,
        // for a split below every key. The keys are then widened to include both the split note
        // and the note above it, so the split line falls inside the keyboard.
        view.splitNote = static_cast<int>(std::floor(settings.splitNote));
        if (view.splitNote >= kLowestPianoKey - 1 && view.splitNote <= kHighestPianoKey)
            view.keys = Widened(std::min(keys.low, view.splitNote), std::max(keys.high, view.splitNote + 1));
    }
    for (int hand = 0; hand < 2; ++hand) {
        int on = at.on[static_cast<std::size_t>(hand)];
        // A hand that has sounded its last chord of the loop strikes the loop's first chord next.
        if (view.loopLast > 0) {
            const auto [first, after] = LoopSlots(score, hand, view.loopFirst, view.loopLast);
            // on >= after - 1 means the hand has sounded the loop's last slot or gone past it.
            // With loop slots [12, 20) and on = 19, on becomes 11, so nextSlot is 12.
            if (first > 0 && on >= after - 1) on = first - 1;
        }
        view.hands[static_cast<std::size_t>(hand)] = StateOf(score, hand, on);
    }

    // Without a piece there are no bars to show, not even an empty bar 0 with the end line.
    if (view.hands[kRightHand].noNotes && view.hands[kLeftHand].noNotes) return view;

    // The roll starts at the bar of the hand furthest behind that still has something to play.
    int start = -1;
    for (const HandState& hand : view.hands)
        if (!hand.noNotes && !hand.ended) start = start < 0 ? hand.bar : std::min(start, hand.bar);
    // When every hand with notes has ended, the roll shows only the last bar.
    if (start < 0) start = std::max(0, score.LastBar);

    int columns = 0;
    for (int bar = start; bar <= score.LastBar && bar <= kMaxBar; ++bar) {
        RollBar shown;
        shown.bar = bar;
        shown.firstColumn = columns;
        for (int hand = 0; hand < 2; ++hand) {
            const auto [first, end] = SlotsOfBar(score, hand, bar);
            for (int slot = first; slot < end; ++slot)
                shown.chords[static_cast<std::size_t>(hand)].push_back(ChordAt(score, hand, slot));
        }
        shown.columns = std::max<int>({1, static_cast<int>(shown.chords[0].size()), static_cast<int>(shown.chords[1].size())});
        // The first three bars from start are shown whatever their width. Later bars are added
        // only while the total stays within rollColumns: with 24 columns and bars of 8, exactly
        // three bars fit. With three bars totalling 30, all three still show, and the roll stops
        // there.
        const bool always = bar - start < kBarsAlwaysShown;
        if (!always && columns + shown.columns > settings.rollColumns) break;
        columns += shown.columns;
        view.roll.push_back(std::move(shown));
    }
    view.rollColumns = columns;

    for (int hand = 0; hand < 2; ++hand) {
        const HandState& state = view.hands[static_cast<std::size_t>(hand)];
        if (state.noNotes || state.ended) continue;
        // The cursor stays -1 when the hand's bar is not among the bars in the roll.
        for (const RollBar& bar : view.roll)
            if (bar.bar == state.bar) view.cursorColumn[static_cast<std::size_t>(hand)] = bar.firstColumn + state.chordInBar - 1;
    }
    return view;
}

int PlayersBar(const MusicView& view) {
    int playing = -1;
    int ended = -1;
    for (int hand = 0; hand < 2; ++hand) {
        const HandState& state = view.hands[static_cast<std::size_t>(hand)];
        // The program's hand and a hand without notes never decide the player's bar.
        if (hand == view.programHand || state.noNotes) continue;
        if (state.ended) ended = std::max(ended, state.bar);
        else playing = playing < 0 ? state.bar : std::min(playing, state.bar);
    }
    // The earliest bar among hands still playing wins; only when none is playing does the latest
    // bar an ended hand reached count, else -1.
    return playing >= 0 ? playing : ended;
}

std::vector<std::string> StatusLines(const MusicView& view) {
    std::vector<std::string> lines;
    for (int hand = 0; hand < 2; ++hand) {
        const HandState& state = view.hands[static_cast<std::size_t>(hand)];
        std::string line = std::string(HandName(hand)) + (hand == view.programHand ? " (the program plays it): " : ": ");
        if (state.noNotes) {
            line += "no notes in this piece";
        } else if (state.ended) {
            line += "End of the piece (bar " + std::to_string(state.bar) +
                    "). To play again: Stop playing, then a bar button (<, >) or Go to bar ..";
        } else {
            line += "bar " + std::to_string(state.bar) + ", chord " + std::to_string(state.chordInBar) + " of " +
                    std::to_string(state.chordsInBar) + "; next: " + JoinNames(state.next);
        }
        lines.push_back(std::move(line));
    }
    const HandState& right = view.hands[kRightHand];
    const HandState& left = view.hands[kLeftHand];
    // Only shown when both hands still have chords to play and sit in different bars.
    if (!right.noNotes && !left.noNotes && !right.ended && !left.ended && right.bar != left.bar) {
        const bool rightAhead = right.bar > left.bar;
        const int by = std::abs(right.bar - left.bar);
        lines.push_back(std::string(rightAhead ? "The right hand" : "The left hand") + " is " + std::to_string(by) +
                        (by == 1 ? " bar" : " bars") + " ahead");
    }
    if (view.loopLast > 0)
        lines.push_back("Loop: bars " + std::to_string(view.loopFirst) + "-" + std::to_string(view.loopLast));
    if (view.computerKeyboard) {
        // Rows that play the same hand are named together, top row first.
        const double split = view.splitNote >= 0 ? view.splitNote : 0;
        const std::pair<const char*, const char*> rows[] = {
            {"1 2 3 ..", "1234567890-="}, {"Q W E ..", "qwertyuiop[]"}, {"A S D ..", "asdfghjkl;'"}, {"Z X C ..", "zxcvbnm,./"}};
        std::string line = "Computer keyboard:";
        std::size_t row = 0;
        // While the program plays one hand, every key plays the other.
        if (view.programHand >= 0) {
            line += std::string(" every row plays ") + (view.programHand == kRightHand ? "the left hand" : "the right hand");
            row = std::size(rows);
        }
        // Neighbouring rows with the same hand are merged. If the top two rows play right and the
        // bottom two left, the line reads "rows 1 2 3 .. and Q W E .. play the right hand; rows A
        // S D .. and Z X C .. play the left hand".
        while (row < std::size(rows)) {
            const std::string hand = RowHand(rows[row].second, split);
            std::size_t end = row + 1;
            while (end < std::size(rows) && RowHand(rows[end].second, split) == hand) ++end;
            if (row > 0) line += ";";
            line += end - row > 1 ? " rows " : " row ";
            for (std::size_t i = row; i < end; ++i) {
                if (i > row) line += i + 1 == end ? " and " : ", ";
                line += rows[i].first;
            }
            line += " play " + hand;
            row = end;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

KeySpan KeySpanOf(const KeyRange& keys, int note, double width) {
    int whites = 0;
    for (int k = keys.low; k <= keys.high; ++k) whites += IsBlackKey(k) ? 0 : 1;
    // max(1, whites) keeps the division defined for an empty range. For keys 48..72 (15 white
    // keys) in a width of 300, each white key is 20 wide.
    const double whiteWidth = width / std::max(1, whites);
    int whitesBefore = 0;
    for (int k = keys.low; k < note; ++k) whitesBefore += IsBlackKey(k) ? 0 : 1;
    KeySpan span;
    span.black = IsBlackKey(note);
    if (!span.black) {
        span.left = whitesBefore * whiteWidth;
        span.right = span.left + whiteWidth;
    } else {
        // A black key is centred on the left edge of the white key after it and is 0.6 of a white
        // key wide. For note 49 in 48..72, one white key comes before it, so it spans 14 to 26.
        const double centre = whitesBefore * whiteWidth;
        span.left = centre - whiteWidth * 0.3;
        span.right = centre + whiteWidth * 0.3;
    }
    return span;
}

}  // namespace tap
