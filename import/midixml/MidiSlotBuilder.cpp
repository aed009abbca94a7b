#include "import/midixml/MidiSlotBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "import/midixml/MidiScoreMarks.h"
#include "import/midixml/MidiTempoMap.h"
#include "score/NumberText.h"
#include "score/PitchCodes.h"

namespace tap {
namespace {

constexpr std::int64_t kNoTick = std::numeric_limits<std::int64_t>::max();

// The bar length and the tick at which the current bar began. Both passes start alike, so the
// hands count the same bars.
struct BarState {
    double length = 0;
    std::int64_t begin = 0;
};

struct PassResult {
    std::vector<std::string> on{1};   // by slot; slot 0 unused
    std::vector<std::string> off{1};  // by slot
    std::vector<int> barFirst{0};     // by bar; bar 0 stays 0
    std::vector<std::int64_t> barTick{0};   // by bar: the tick it begins at
    std::vector<std::int64_t> onTick{0};    // by slot: the tick of its chord
    std::vector<std::int64_t> offTick{-1};  // by slot: the last note end given to it; -1 none
    int slotCount = 0;
    int nextBar = 0;
    std::string report;
    std::vector<Diagnostic> messages;
    std::int64_t limitTick = kNoTick;  // first tick at which a table would overflow
    BarState state;
};

BarLengthRow Row(const MidiEvents& events, std::size_t row) {
    // Rows never added read as (0, 0), so an empty table starts a bar of length 0 at tick 0.
    return row <= events.BarLengthTable.size() ? events.BarLengthTable[row - 1] : BarLengthRow{};
}

// One hand's walk over the ticks of the piece: bars begin where the rows and bar lengths say,
// each chord of the hand's voices takes a slot, and each note end goes to the slot it closes.
class HandWalk {
public:
    HandWalk(const MidiXmlOptions& options, const MidiEvents& events, int hand, const HandRanges& userRanges,
             BarState state, std::int64_t cut)
        : options_(options), events_(events), hand_(hand), userRanges_(userRanges), ranges_(userRanges),
          state_(state), cut_(cut), onIt_(events.TickNotesOn.begin()), offIt_(events.TickNotesOff.begin()) {}

    PassResult Run() {
        const std::int64_t lastTick = std::min(events_.HighestTick, cut_ - 1);
        std::int64_t t = 0;
        while (t <= lastTick) {
            if (!BeginBarsAt(t) || !EnterChordAt(t)) {
                r_.limitTick = t;
                return std::move(r_);
            }
            EnterEndsAt(t);
            t = NextTick(t, lastTick);
        }
        if (cut_ != kNoTick) ReleaseHeld();
        r_.state = state_;
        return std::move(r_);
    }

private:
    // A new row begins a bar, and so does the end of the current bar's length. False when the
    // bar or slot tables are full.
    bool BeginBarsAt(std::int64_t t) {
        if (awaitedRow_ <= static_cast<std::size_t>(kBarLengthRows)) {
            const BarLengthRow row = Row(events_, awaitedRow_);
            if (row.startTick == t) {
                state_.length = row.length;
                ++awaitedRow_;
                if (hand_ == kRightHand)
                    r_.report += "Bar:" + SignedNumberText(r_.nextBar + 1) + " Duration of the bar =" +
                                 SignedNumberText(row.length / events_.TicksPerCrotchet) + "\r\n";
                if (!BeginBar(t)) return false;
            }
        }
        if (static_cast<double>(t - state_.begin) == state_.length) return BeginBar(t);
        return true;
    }

    bool BeginBar(std::int64_t t) {
        if (r_.nextBar + 1 > kMaxBar || r_.slotCount + 1 > kMaxBarFirstSlot) return false;
        ++r_.nextBar;
        state_.begin = t;
        r_.barFirst.push_back(r_.slotCount + 1);
        r_.barTick.push_back(t);
        ranges_ = options_.JoinedBars[static_cast<std::size_t>(r_.nextBar)] ? kJoined : userRanges_;
        return true;
    }

    // The hand's notes starting at t take a new slot. False when the slot table is full.
    bool EnterChordAt(std::int64_t t) {
        const TickTable& on = events_.TickNotesOn;
        while (onIt_ != on.end() && onIt_->first < t) ++onIt_;
        if (onIt_ == on.end() || onIt_->first != t || onIt_->second.empty()) return true;
        std::string slot = FilterHandNotes(onIt_->second, 1, ranges_, hand_, r_.messages);
        if (slot.empty()) return true;
        if (r_.slotCount + 1 > kMaxSlot) return false;
        ++r_.slotCount;
        r_.on.push_back(std::move(slot));
        r_.off.emplace_back();
        r_.onTick.push_back(t);
        r_.offTick.push_back(-1);
        lastOnTick_ = t;
        if (cut_ != kNoTick) Track(onIt_->second, +1);
        return true;
    }

    // The hand's notes ending at t go to the last slot before any chord struck at t.
    void EnterEndsAt(std::int64_t t) {
        const TickTable& off = events_.TickNotesOff;
        while (offIt_ != off.end() && offIt_->first < t) ++offIt_;
        if (offIt_ == off.end() || offIt_->first != t || offIt_->second.empty()) return;
        const std::string ends = FilterHandNotes(offIt_->second, 2, ranges_, hand_, r_.messages);
        if (ends.empty()) return;
        const auto endSlot = static_cast<std::size_t>(r_.slotCount - (lastOnTick_ == t ? 1 : 0));
        r_.off[endSlot] += ends;
        r_.offTick[endSlot] = t;
        if (cut_ != kNoTick) Track(offIt_->second, -1);
    }

    // Only ticks where something can happen are visited: occupied ticks, the awaited row's start
    // and the end of the current bar.
    std::int64_t NextTick(std::int64_t t, std::int64_t lastTick) {
        const TickTable& on = events_.TickNotesOn;
        const TickTable& off = events_.TickNotesOff;
        std::int64_t next = kNoTick;
        if (onIt_ != on.end() && onIt_->first == t) ++onIt_;
        if (offIt_ != off.end() && offIt_->first == t) ++offIt_;
        if (onIt_ != on.end()) next = std::min(next, onIt_->first);
        if (offIt_ != off.end()) next = std::min(next, offIt_->first);
        if (awaitedRow_ <= static_cast<std::size_t>(kBarLengthRows)) {
            const std::int64_t rowStart = Row(events_, awaitedRow_).startTick;
            if (rowStart > t) next = std::min(next, rowStart);
        }
        const double barEnd = static_cast<double>(state_.begin) + state_.length;
        if (std::isfinite(barEnd) && barEnd == std::floor(barEnd) && barEnd > static_cast<double>(t) &&
            barEnd <= static_cast<double>(lastTick))
            next = std::min(next, static_cast<std::int64_t>(barEnd));
        return next;
    }

    // Notes this hand has sounded and not yet silenced, kept only when the piece is cut.
    void Track(const TickEntries& entries, int change) {
        const VoiceRange& range = ranges_[static_cast<std::size_t>(hand_)];
        for (const NoteEntry& entry : entries) {
            const int voice = TableVoice(entry.voice);
            if (!(range.from <= voice && voice <= range.to)) continue;
            int& count = sounding_[static_cast<std::size_t>(entry.note & 127)];
            count = std::max(0, count + change);
        }
    }

    // A piece cut short: what this hand still holds stops with the release of its last slot.
    void ReleaseHeld() {
        for (std::size_t note = 0; note < sounding_.size(); ++note)
            if (sounding_[note] > 0)
                r_.off[static_cast<std::size_t>(r_.slotCount)] += NoteToPitchCode(static_cast<int>(note));
    }

    inline static const HandRanges kJoined{VoiceRange{1, 100}, VoiceRange{0, 0}};

    const MidiXmlOptions& options_;
    const MidiEvents& events_;
    const int hand_;
    const HandRanges& userRanges_;
    HandRanges ranges_;
    BarState state_;
    const std::int64_t cut_;
    PassResult r_;
    std::size_t awaitedRow_ = 1;
    std::int64_t lastOnTick_ = -1;
    std::array<int, 128> sounding_{};
    TickTable::const_iterator onIt_;
    TickTable::const_iterator offIt_;
};

PassResult HandPass(const MidiXmlOptions& options, const MidiEvents& events, int hand,
                    const HandRanges& userRanges, BarState state, std::int64_t cut) {
    return HandWalk(options, events, hand, userRanges, state, cut).Run();
}

// The first bar line after tick, as the hand passes will draw them from the rows (sorted by
// tick, one per tick, the first at tick 0): a row's start, and its bar ends while its length
// is a whole number of ticks.
std::int64_t NextBarLine(const std::vector<BarLengthRow>& rows, std::int64_t tick) {
    std::int64_t next = kNoTick;
    auto after = std::upper_bound(rows.begin(), rows.end(), tick,
                                  [](std::int64_t t, const BarLengthRow& row) { return t < row.startTick; });
    if (after != rows.end()) next = after->startTick;
    if (after == rows.begin()) return next;
    const BarLengthRow& row = *std::prev(after);
    if (row.length >= 1 && row.length == std::floor(row.length) && row.length < static_cast<double>(kMaxTick)) {
        const auto length = static_cast<std::int64_t>(row.length);
        next = std::min(next, row.startTick + ((tick - row.startTick) / length + 1) * length);
    }
    return next;
}

// Some writers put a time signature a tick or a few after the bar line it belongs to; read as
// written, it would begin a bar of those few ticks and push every later bar one on. A row
// within the chord window after a bar line of the rows before it starts at that bar line.
void AlignRowsToBarLines(std::vector<BarLengthRow>& rows, std::int64_t window) {
    if (window <= 0) return;
    for (std::size_t r = 1; r < rows.size();) {
        const std::int64_t start = rows[r].startTick;
        const BarLengthRow& before = rows[r - 1];
        std::int64_t line = before.startTick;
        if (before.length >= 1 && before.length == std::floor(before.length)) {
            const auto length = static_cast<std::int64_t>(before.length);
            line = before.startTick + (start - before.startTick) / length * length;
        }
        if (start - line > 0 && start - line <= window) {
            if (line == before.startTick) {
                // The row before begins at that bar line too: the later signature is the one meant.
                rows[r - 1].length = rows[r].length;
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r));
                continue;
            }
            rows[r].startTick = line;
        }
        ++r;
    }
}

// A chord never reaches over a bar line: a note start at or after the next bar line begins a
// chord of its own, so a note played a little early leaves the downbeat in its bar.
void GatherChords(TickTable& on, std::int64_t highestTick, std::int64_t window,
                  const std::vector<BarLengthRow>& rows) {
    std::int64_t anchor = 0;
    std::int64_t anchorBarEnd = NextBarLine(rows, 0);
    for (auto it = on.begin(); it != on.end() && it->first <= highestTick;) {
        const std::int64_t t = it->first;
        if (t == 0 || it->second.empty()) {
            ++it;
        } else if (t - anchor <= window && t < anchorBarEnd) {
            TickEntries& group = on[anchor];
            group.insert(group.end(), it->second.begin(), it->second.end());
            it = on.erase(it);
        } else {
            anchor = t;
            anchorBarEnd = NextBarLine(rows, t);
            ++it;
        }
    }
}

void SplitAllChords(TickTable& on, std::int64_t highestTick, std::vector<Diagnostic>& messages) {
    std::int64_t scanFrom = 0;
    for (;;) {
        auto it = on.lower_bound(scanFrom);
        while (it != on.end() && it->second.size() < 2) ++it;
        if (it == on.end() || it->first > highestTick) return;
        const std::int64_t t = it->first;
        const TickEntries chord = std::move(it->second);
        on.erase(it);
        ChordNotes chordNotes;
        SplitChord(chord, chordNotes);
        std::int64_t target = t;
        for (const NoteEntry* entry : chordNotes) {
            if (entry == nullptr) continue;
            auto& slot = on[target];
            if (slot.empty()) {
                slot.push_back(*entry);
            } else {
                messages.push_back({DiagnosticKind::LeftOut, 0, kNoRoomMessage});
            }
            ++target;
        }
        scanFrom = target;
    }
}

// A slot's press happens at its chord; its release when the last note end given to it does, or,
// when it silences nothing, at the next press (the last slot: at its own).
void PutTimes(const PassResult& pass, int hand, const MidiTempoMap& tempo, SlotTimes& times) {
    auto& on = times.on[static_cast<std::size_t>(hand)];
    auto& off = times.off[static_cast<std::size_t>(hand)];
    on.clear();
    off.clear();
    const auto count = static_cast<std::size_t>(pass.slotCount);
    for (std::size_t slot = 0; slot <= count; ++slot) {
        on.push_back(tempo.Ms(pass.onTick[slot]));
        const std::int64_t end = pass.offTick[slot] >= 0 ? pass.offTick[slot]
                                 : slot < count          ? pass.onTick[slot + 1]
                                                         : pass.onTick[slot];
        off.push_back(tempo.Ms(end));
    }
}

constexpr double kMaxBeatsInBar = 256;

// The bars' start times, and the end of the last bar, as long as its signature says; the beats of
// every bar: from its start, a beat of its signature apart, up to the next bar.
void PutBarsAndBeats(const std::vector<std::int64_t>& barTick, const MidiEvents& events, const MidiTempoMap& tempo,
                     SlotTimes& times) {
    for (const std::int64_t tick : barTick) times.bars.push_back(tempo.Ms(tick));
    const std::vector<BarLengthRow>& rows = events.BarLengthTable;
    for (std::size_t bar = 1; bar < barTick.size(); ++bar) {
        const auto start = static_cast<double>(barTick[bar]);
        auto row = std::upper_bound(rows.begin(), rows.end(), barTick[bar],
                                    [](std::int64_t t, const BarLengthRow& r) { return t < r.startTick; });
        const BarLengthRow inForce = row == rows.begin() ? BarLengthRow{} : *std::prev(row);
        const double end = bar + 1 < barTick.size() ? static_cast<double>(barTick[bar + 1]) : start + inForce.length;
        const double beat = inForce.beat >= 1 ? inForce.beat : events.TicksPerCrotchet;
        if (bar + 1 == barTick.size() && end > start && end <= static_cast<double>(kMaxTick))
            times.bars.push_back(tempo.Ms(std::llround(end)));
        // A bar of more beats than any signature writes is a damaged file: it gets no clicks.
        if (!(beat >= 1) || !std::isfinite(end) || (end - start) / beat > kMaxBeatsInBar) continue;
        for (double at = start; at < end; at += beat) times.beats.push_back(tempo.Ms(std::llround(at)));
    }
}

}  // namespace

VoiceRange ReadVoiceRange(std::string_view text) {
    VoiceRange range;
    range.from = LeadingNumber(text);
    const auto dash = text.find('-');
    range.to = dash == std::string_view::npos ? range.from : LeadingNumber(text.substr(dash + 1));
    return range;
}

std::string FilterHandNotes(const TickEntries& entries, int kind, const HandRanges& ranges, int importHand,
                            std::vector<Diagnostic>& messages) {
    const VoiceRange& range = ranges[static_cast<std::size_t>(importHand & 1)];
    auto taken = [&](const NoteEntry& entry) {
        const int voice = TableVoice(entry.voice);
        return range.from <= voice && voice <= range.to;
    };
    std::string text;
    for (const NoteEntry& entry : entries)
        if (taken(entry)) text += NoteToPitchCode(entry.note);
    if (kind != 1 || text.empty()) return text;
    for (const NoteEntry& entry : entries) {
        if (entry.voice > kMaxCodedVoice) messages.push_back({DiagnosticKind::Doubtful, 0, kTooManyVoicesMessage});
        if (taken(entry)) text += std::to_string(-10 - TableVoice(entry.voice));
    }
    return text;
}

void SplitChord(const TickEntries& entries, ChordNotes& chordNotes) {
    chordNotes.fill(nullptr);
    for (const NoteEntry& entry : entries)
        if (entry.note >= 0 && entry.note < static_cast<int>(chordNotes.size()))
            chordNotes[static_cast<std::size_t>(entry.note)] = &entry;
}

void BuildMidiSlots(MidiEvents& events, const MidiXmlOptions& options, MidiXmlResult& result) {
    result.RightHandVoices = options.AllVoices ? "1-100" : options.RightHandVoices;
    result.LeftHandVoices = options.AllVoices ? "0" : options.LeftHandVoices;
    HandRanges user{ReadVoiceRange(result.RightHandVoices), ReadVoiceRange(result.LeftHandVoices)};
    user[kRightHand].to = static_cast<double>(RoundHalfEven(user[kRightHand].to));

    std::int64_t divisor = options.NoteDivisor;
    if (divisor <= 0) {
        result.Tell(DiagnosticKind::Replaced, "The minimum note value" + SignedNumberText(static_cast<double>(divisor)) +
                                                  " cannot divide a crotchet: 64 is used for this piece");
        divisor = 64;
    }
    const std::int64_t window =
        ClampToRange(std::trunc(events.TicksPerCrotchet / static_cast<double>(divisor)), 0, kMaxTick + 1);

    AlignRowsToBarLines(events.BarLengthTable, window);
    GatherChords(events.TickNotesOn, events.HighestTick, window, events.BarLengthTable);
    if (options.PlayAllNotes) SplitAllChords(events.TickNotesOn, events.HighestTick, result.diagnostics);

    // A piece beyond the tables' capacities is cut at the first tick where either hand would
    // overflow; both passes are then run again up to that tick so the hands end together.
    const BarState initial{events.LastBarLength, 0};
    std::int64_t cut = kNoTick;
    PassResult right, left;
    for (;;) {
        right = HandPass(options, events, kRightHand, user, initial, cut);
        left = HandPass(options, events, kLeftHand, user, initial, cut);
        const std::int64_t limit = std::min(right.limitTick, left.limitTick);
        if (limit == kNoTick) break;
        cut = limit;
    }

    result.report += right.report;
    for (const auto* pass : {&right, &left})
        result.diagnostics.insert(result.diagnostics.end(), pass->messages.begin(), pass->messages.end());

    ScoreModel& score = result.score;
    const int lastBar = std::max(right.nextBar, left.nextBar);
    const MidiTempoMap tempo(events.TicksPerCrotchet, events.TempoChanges);
    for (const auto* pass : {&right, &left}) {
        const int hand = pass == &right ? kRightHand : kLeftHand;
        for (int slot = 1; slot <= pass->slotCount; ++slot)
            score.SetSlotNotesOn(hand, slot, pass->on[static_cast<std::size_t>(slot)]);
        for (int slot = 0; slot <= pass->slotCount; ++slot)
            if (!pass->off[static_cast<std::size_t>(slot)].empty())
                score.SetSlotNotesOff(hand, slot, pass->off[static_cast<std::size_t>(slot)]);
        for (int bar = 1; bar <= std::max(pass->nextBar, lastBar); ++bar) {
            // Bars the other pass counted and this one did not have no slot of this hand.
            const int first =
                bar <= pass->nextBar ? pass->barFirst[static_cast<std::size_t>(bar)] : pass->slotCount + 1;
            score.SetBarFirstSlot(hand, kKindOn, bar, first);
            score.SetBarFirstSlot(hand, kKindOff, bar, first);
        }
        score.SlotCount[static_cast<std::size_t>(hand)] = pass->slotCount;
        PutTimes(*pass, hand, tempo, result.times);
    }
    score.LastBar = lastBar;
    // Both passes draw the same bar lines; the one that drew more gives their times.
    const PassResult& barred = right.nextBar >= left.nextBar ? right : left;
    PutBarsAndBeats(barred.barTick, events, tempo, result.times);
    result.marks = MidiScoreMarks(events, barred.barTick, tempo);
    // Only a cut that drops note starts is worth a word: a bar line at the last note end of a
    // piece of exactly 2000 bars would begin an empty bar 2001, and losing that loses nothing.
    const auto dropped = events.TickNotesOn.lower_bound(cut);
    if (dropped != events.TickNotesOn.end() && dropped->first <= events.HighestTick)
        result.Tell(DiagnosticKind::Cut,
                    "This piece does not fit the score tables (2000 bars, 100000 slots per hand, bars "
                    "beginning up to slot 32767): it ends at bar" + SignedNumberText(lastBar),
                    lastBar);
}

}  // namespace tap
