/*
 * Builds the drawable piece from the score. ReadChords turns each hand's slots into chords of
 * heads with start and release times. Bars are created from the lowest bar a chord uses to the
 * later of the score's last bar and the highest chord bar, then given line times, meters, keys and
 * ends in that order, since the ends use the times and the meters. The chords are sorted into
 * written order, spelled and given steps, staffs, accidentals and side shifts, and each bar gets
 * columns spaced in staff spaces. Finally chords and heads go into the piece's flat arrays, which
 * bars index by first and count; chordOfSlot maps each slot back to its chord, and carried lists
 * the heads still sounding as later bars begin.
 */
#include "view/StaffPiece.h"

#include <algorithm>
#include <cmath>

#include "score/PitchCodes.h"

namespace tap {
namespace {

// Spacing, in staff spaces: a crotchet's worth of time, the room a head needs, what an
// accidental or a head beside its chord adds, the margins inside a bar, a signature's signs.
constexpr double kSpacesPerCrotchet = 4.0;
constexpr double kHeadGap = 2.2;
constexpr double kAccidentalRoom = 1.2;
constexpr double kShiftedRoom = 1.2;
constexpr double kBarLead = 1.4;
constexpr double kBarTail = 1.2;
constexpr double kKeySignRoom = 1.0;
constexpr double kTimeSignatureRoom = 2.6;
constexpr std::size_t kMostBarsCarried = 32;  // a note held longer shows its length this far
constexpr int kStepsBase = 40;  // staff steps of octaves 0..9 fit -28..41, indexed from -40
// The step tables hold steps −40 to 59; WriteHeads clamps any step outside them into their ends.
constexpr int kStepsSpan = 100;

// One hand's chord before it is placed: its slot, its bar number (not index), its start time and
// the heads read from the slot's press text.
struct RawChord {
    int hand = 0;
    int slot = 0;
    int bar = 0;
    double ms = 0;
    std::vector<StaffHead> heads;
};

// Per hand, the bar number of each slot: the last bar that begins at or before it (a bar with
// no slots of the hand begins where the next one does, so the later bar wins).
std::vector<int> BarsOfSlots(const ScoreModel& score, int hand) {
    // A negative slot count is read as no slots.
    const int count = std::max(0, score.SlotCount[static_cast<std::size_t>(hand)]);
    std::vector<int> startsAt(static_cast<std::size_t>(count) + 2, -1);
    // Bars are walked in order, so when two bars begin at one slot the later one overwrites the
    // earlier.
    for (int bar = 0; bar <= score.LastBar && bar <= kMaxBar; ++bar) {
        const int first = score.BarFirstSlot(hand, kKindOn, bar);
        if (first >= 1 && first <= count) startsAt[static_cast<std::size_t>(first)] = bar;
    }
    std::vector<int> bars(static_cast<std::size_t>(count) + 1, 0);
    int bar = 0;
    // Slots before any bar's first slot stay in bar 0; entry 0 is unused, since slots count from
    // 1.
    for (int slot = 1; slot <= count; ++slot) {
        if (startsAt[static_cast<std::size_t>(slot)] >= 0) bar = startsAt[static_cast<std::size_t>(slot)];
        bars[static_cast<std::size_t>(slot)] = bar;
    }
    return bars;
}

// The pitch codes of a text: a press text holds them in its first half (its voice codes follow),
// a release text holds nothing else.
template <typename F>
void ForEachCode(std::string_view codes, F&& f) {
    // Codes are three characters each; one or two characters left at the end are ignored.
    for (std::size_t i = 0; i + 3 <= codes.size(); i += 3) f(codes.substr(i, 3));
}
// Half the text, rounded down to whole codes: a text of 15 characters gives 7, then 6.
std::string_view PressCodes(std::string_view text) { return text.substr(0, text.size() / 2 / 3 * 3); }

struct Timing {
    const SlotTimes& times;
    bool known;  // the times cover the piece; else each slot takes a crotchet of its own
    // Without known times, slot s starts at s crotchets and ends one crotchet later.
    double On(int hand, int slot) const { return known ? times.On(hand, slot) : slot * kDefaultMsPerCrotchet; }
    double Off(int hand, int slot) const { return known ? times.Off(hand, slot) : (slot + 1) * kDefaultMsPerCrotchet; }
};

std::vector<RawChord> ReadChords(const ScoreModel& score, const Timing& timing) {
    std::vector<RawChord> chords;
    for (int hand = 0; hand < 2; ++hand) {
        const std::vector<int> bars = BarsOfSlots(score, hand);
        const int count = static_cast<int>(bars.size()) - 1;
        // For each MIDI note, the heads pressed and not yet released; one release of that note
        // ends all of them.
        std::array<std::vector<std::pair<std::size_t, std::size_t>>, 128> pending;  // (chord, head) by note
        for (int slot = 1; slot <= count; ++slot) {
            RawChord chord;
            chord.heads.reserve(4);
            chord.hand = hand;
            chord.slot = slot;
            chord.bar = bars[static_cast<std::size_t>(slot)];
            chord.ms = timing.On(hand, slot);
            ForEachCode(PressCodes(score.SlotNotesOn(hand, slot)), [&](std::string_view code) {
                const auto pitch = ReadPitchCode(code);
                const int note = PitchCodeToNote(code);
                // Codes that do not read as a pitch or a note in 0–127 are skipped, and a note
                // already in the chord is kept once.
                if (!pitch || note < 0 || note > 127) return;
                for (const StaffHead& head : chord.heads)
                    if (head.note == note) return;
                StaffHead head;
                head.note = note;
                head.pitch = *pitch;
                head.hand = hand;
                head.slot = slot;
                head.bar = chord.bar;
                head.ms = chord.ms;
                // Until a release is found, a head lasts to the end of the hand's last slot.
                head.endMs = timing.Off(hand, count);
                chord.heads.push_back(head);
            });
            // Slots with no heads make no chord, so their chordOfSlot entry stays −1; pending
            // records chords.size(), the index the chord is about to get.
            if (!chord.heads.empty()) {
                for (std::size_t h = 0; h < chord.heads.size(); ++h)
                    pending[static_cast<std::size_t>(chord.heads[h].note)].emplace_back(chords.size(), h);
                chords.push_back(std::move(chord));
            }
            // Releases are read after the slot's presses, so a note pressed and released in one
            // slot ends at that slot's end; std::max keeps the end no earlier than the start.
            ForEachCode(score.SlotNotesOff(hand, slot), [&](std::string_view code) {
                const int note = PitchCodeToNote(code);
                if (note < 0 || note > 127) return;
                for (const auto& [c, h] : pending[static_cast<std::size_t>(note)]) {
                    StaffHead& head = chords[c].heads[h];
                    head.releaseSlot = slot;
                    head.endMs = std::max(head.ms, timing.Off(hand, slot));
                }
                pending[static_cast<std::size_t>(note)].clear();
            });
        }
    }
    return chords;
}

// Each pitch class is weighted by how long its heads sound, at least 1 ms each, so very short
// notes still count.
Key KeyOfPiece(const std::vector<RawChord>& chords) {
    std::array<double, 12> weights{};
    for (const RawChord& chord : chords)
        for (const StaffHead& head : chord.heads)
            weights[static_cast<std::size_t>(head.note % 12)] += std::max(1.0, head.endMs - head.ms);
    return EstimateKey(weights);
}

// The bar lines' times: the file's where it gives them, else the first chord of the bar, and
// for bars without a chord evenly between their neighbours.
void PlaceBarLines(std::vector<StaffBar>& bars, const std::vector<RawChord>& chords, const ScoreMarks& marks) {
    // Bars are numbered from the first bar on, so a bar's index is its number minus this.
    const int first = bars.front().bar;
    std::vector<bool> known(bars.size(), false);
    for (const RawChord& chord : chords) {
        const auto i = static_cast<std::size_t>(chord.bar - first);
        // A bar's line is first placed at its earliest chord.
        if (!known[i] || chord.ms < bars[i].ms) bars[i].ms = chord.ms;
        known[i] = true;
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto bar = static_cast<std::size_t>(bars[i].bar);
        // barMs is indexed by bar number, and where it covers a bar it overrides the chord time.
        if (bar < marks.barMs.size()) {
            bars[i].ms = marks.barMs[bar];
            known[i] = true;
        }
    }
    // Fills each run of bars without a time evenly. After a bar at 2000 ms, two unknown bars
    // before one at 5000 ms get a step of 3000 / 3 = 1000, so 3000 and 4000. A run at the end
    // repeats the last gap, or four default crotchets when fewer than two bars come before it; a
    // run at the start counts from 0.
    for (std::size_t i = 0; i < bars.size();) {
        if (known[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < bars.size() && !known[end]) ++end;
        const double from = i > 0 ? bars[i - 1].ms : 0;
        const double step = end < bars.size() ? (bars[end].ms - from) / static_cast<double>(end - i + 1)
                            : i > 1          ? bars[i - 1].ms - bars[i - 2].ms
                                             : 4 * kDefaultMsPerCrotchet;
        for (std::size_t j = i; j < end; ++j) bars[j].ms = from + step * static_cast<double>(j - i + 1);
        i = end;
    }
}

// marks.meters are read with one forward index, so they must be sorted by bar. A bar shows a
// change only when a meter is known and differs from the bar before's, so the first bar with a
// meter counts as a change.
void PlaceMeters(std::vector<StaffBar>& bars, const ScoreMarks& marks) {
    std::size_t next = 0;
    int beats = 0, beatType = 0;
    for (StaffBar& bar : bars) {
        const int wasBeats = beats, wasType = beatType;
        while (next < marks.meters.size() && marks.meters[next].bar <= bar.bar) {
            beats = marks.meters[next].beats;
            beatType = marks.meters[next].beatType;
            ++next;
        }
        bar.beats = beats;
        bar.beatType = beatType;
        bar.meterChange = beats > 0 && (beats != wasBeats || beatType != wasType);
    }
}

// Starts from the first marked key, or the estimated one when the file has none. The first bar is
// never a change, and only the fifths are compared, so a switch between major and minor with the
// same signs draws nothing; fromFifths is always the previous bar's key.
void PlaceKeys(std::vector<StaffBar>& bars, const ScoreMarks& marks, const Key& estimated) {
    std::size_t next = 0;
    Key key = estimated;
    if (!marks.keys.empty()) key = {marks.keys.front().fifths, marks.keys.front().minor};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Key was = key;
        while (next < marks.keys.size() && marks.keys[next].bar <= bars[i].bar) {
            key = {marks.keys[next].fifths, marks.keys[next].minor};
            ++next;
        }
        bars[i].key = key;
        bars[i].keyChange = i > 0 && key.fifths != was.fifths;
        bars[i].fromFifths = was.fifths;
    }
}

void PlaceEnds(std::vector<StaffBar>& bars, const std::vector<RawChord>& chords) {
    // A bar ends where the next begins, but never before its own start.
    for (std::size_t i = 0; i + 1 < bars.size(); ++i) bars[i].endMs = std::max(bars[i].ms, bars[i + 1].ms);
    StaffBar& last = bars.back();
    // The last bar takes the length of the bar before it, grows to the end of its longest head,
    // and lasts at least 1 ms.
    double end = last.ms + (bars.size() > 1 ? bars[bars.size() - 2].endMs - bars[bars.size() - 2].ms : 0);
    for (const RawChord& chord : chords)
        if (chord.bar == last.bar)
            for (const StaffHead& head : chord.heads) end = std::max(end, head.endMs);
    last.endMs = std::max(end, last.ms + 1);
    double crotchetMs = kDefaultMsPerCrotchet;
    for (StaffBar& bar : bars) {
        // A bar's crotchet is its length over its meter's crotchets: a 3/4 bar of 1500 ms gives
        // 500 ms. With no meter it counts 4; a bar of no length keeps the crotchet of the bar
        // before.
        const double crotchets = bar.beats > 0 && bar.beatType > 0 ? 4.0 * bar.beats / bar.beatType : 4.0;
        if (bar.endMs - bar.ms > 0 && crotchets > 0) crotchetMs = (bar.endMs - bar.ms) / crotchets;
        bar.crotchetMs = crotchetMs;
    }
}

// Writes each head (spelling, step, staff, length) and gives the bar's heads their signs: a
// sign is drawn where the key and the earlier notes of the bar on that staff do not give it.
void WriteHeads(StaffPiece& piece, std::vector<RawChord>& chords, bool writtenSpelling) {
    // Per staff and step, the alter last written and a stamp of the bar that wrote it, so a new
    // bar needs no clearing: a stamp of 0 means never.
    std::array<std::array<int, kStepsSpan>, 2> alterOnStep{};
    std::array<std::array<int, kStepsSpan>, 2> setInBar{};  // the bar index + 1 that last set the step
    // The spelling table is rebuilt only when a chord's bar has a different key from the last one.
    Key spellingKey = piece.bars.front().key;
    std::array<WrittenPitch, 12> spelling = SpellingOfKey(spellingKey);
    for (RawChord& raw : chords) {
        const std::size_t barIndex = static_cast<std::size_t>(raw.bar - piece.bars.front().bar);
        const StaffBar& bar = piece.bars[barIndex];
        if (!(bar.key == spellingKey)) {
            spellingKey = bar.key;
            spelling = SpellingOfKey(spellingKey);
        }
        for (StaffHead& head : raw.heads) {
            // With written spelling, the file's pitch is kept; otherwise the note is spelled for
            // the bar's key.
            if (!writtenSpelling) head.pitch = SpellNoteWith(head.note, spelling);
            head.step = StaffStep(head.pitch);
            head.staff = StaffOfNote(head.hand, head.step);
            // Hollow when the head lasts 1.9 crotchets or more: with a 500 ms crotchet, 950 ms or
            // more.
            head.hollow = head.endMs - head.ms >= 1.9 * bar.crotchetMs;
        }
        // Sorted by step, then note, so heads a second apart are neighbours.
        std::sort(raw.heads.begin(), raw.heads.end(),
                  [](const StaffHead& a, const StaffHead& b) { return a.step != b.step ? a.step < b.step : a.note < b.note; });
        for (std::size_t h = 1; h < raw.heads.size(); ++h) {
            const StaffHead& below = raw.heads[h - 1];
            StaffHead& head = raw.heads[h];
            // A head a second or unison above an unshifted head on its staff is shifted; the next
            // one up is not, so steps 0, 1 and 2 give unshifted, shifted, unshifted.
            head.shifted = head.staff == below.staff && head.step - below.step <= 1 && !below.shifted;
        }
        for (StaffHead& head : raw.heads) {
            const auto staff = static_cast<std::size_t>(head.staff);
            const auto at = static_cast<std::size_t>(std::clamp(head.step + kStepsBase, 0, kStepsSpan - 1));
            const int stamp = static_cast<int>(barIndex) + 1;
            // The step's alter is whatever an earlier head on it wrote in this bar, else what the
            // key gives; a different alter is drawn. After alter −1 on a step, a later head there
            // with alter 0 gets accidental 0. Steps are per octave, so another octave of the
            // letter is judged by the key again.
            const int current = setInBar[staff][at] == stamp ? alterOnStep[staff][at] : KeyAlter(bar.key.fifths, head.pitch.letter);
            if (current != head.pitch.alter) head.accidental = head.pitch.alter;
            alterOnStep[staff][at] = head.pitch.alter;
            setInBar[staff][at] = stamp;
        }
    }
}

// Heads a second apart (or in unison) on one staff of one column stand side by side, the upper
// beside the lower, as in a chord; the chords of both hands at one time share a column, so the
// rule is applied to their heads together.
void ShiftSecondsInColumns(std::vector<RawChord>& chords) {
    // Groups chords of one bar within 1 ms of the group's first; this relies on the written order
    // by bar and time. Single chords keep the shifts WriteHeads gave them.
    std::vector<StaffHead*> column;
    for (std::size_t c = 0; c < chords.size();) {
        std::size_t end = c + 1;
        while (end < chords.size() && chords[end].bar == chords[c].bar && std::abs(chords[end].ms - chords[c].ms) < 1.0) ++end;
        if (end - c > 1) {
            column.clear();
            for (std::size_t k = c; k < end; ++k)
                for (StaffHead& head : chords[k].heads) column.push_back(&head);
            // A stable sort on pointers into the chords, by staff, step and note, so both hands'
            // heads mix in one column.
            std::stable_sort(column.begin(), column.end(), [](const StaffHead* a, const StaffHead* b) {
                if (a->staff != b->staff) return a->staff < b->staff;
                return a->step != b->step ? a->step < b->step : a->note < b->note;
            });
            for (std::size_t h = 0; h < column.size(); ++h) {
                const StaffHead* below = h > 0 ? column[h - 1] : nullptr;
                column[h]->shifted = below != nullptr && below->staff == column[h]->staff &&
                                     column[h]->step - below->step <= 1 && !below->shifted;
            }
        }
        c = end;
    }
}

// Columns of a bar: one per distinct time, each at least a head's room after the one before,
// and never before its time's place in proportion to the bar.
void PlaceColumns(StaffPiece& piece, StaffBar& bar, const std::vector<std::size_t>& order,
                  const std::vector<RawChord>& chords) {
    double prefix = 0;
    // A key change leaves room for its naturals, its signs and one slot more, and a meter change
    // for its signature, before the first column.
    if (bar.keyChange)
        prefix += kKeySignRoom * (CancelledBy(bar.fromFifths, bar.key.fifths).count + std::abs(bar.key.fifths) + 1);
    if (bar.meterChange) prefix += kTimeSignatureRoom;
    // Four staff spaces per crotchet of this bar's tempo.
    const double spacesPerMs = kSpacesPerCrotchet / bar.crotchetMs;
    bar.firstColumn = static_cast<int>(piece.columns.size());
    double offset = prefix;
    bool shiftedBefore = false;
    for (std::size_t k = 0; k < order.size();) {
        const double ms = chords[order[k]].ms;
        bool accidental = false, shifted = false;
        std::size_t end = k;
        // Chords within 1 ms of the run's first chord share its column.
        for (; end < order.size() && std::abs(chords[order[end]].ms - ms) < 1.0; ++end)
            for (const StaffHead& head : chords[order[end]].heads) {
                accidental = accidental || head.accidental != kNoAccidental;
                shifted = shifted || head.shifted;
            }
        // The first column gets the bar's lead; each later one a head gap, more after a column
        // with shifted heads, and more again when it has an accidental.
        const double room = (k == 0 ? kBarLead : kHeadGap + (shiftedBefore ? kShiftedRoom : 0)) +
                            (accidental ? kAccidentalRoom : 0);
        // The column takes the later of packed and proportional places: with no prefix, 500 ms
        // crotchets and a chord 250 ms in, proportional is 1.4 + 2 = 3.4, and after a first column
        // at 1.4 packed is 3.6, so 3.6.
        offset = std::max(offset + room, prefix + kBarLead + (ms - bar.ms) * spacesPerMs);
        piece.columns.push_back({ms, offset});
        shiftedBefore = shifted;
        k = end;
    }
    bar.columnCount = static_cast<int>(piece.columns.size()) - bar.firstColumn;
    const double lastRoom = bar.columnCount > 0 ? kBarTail + (shiftedBefore ? kShiftedRoom : 0) : kBarLead;
    // The bar is wide enough for its last column's tail (or a lead when it has none) and for its
    // whole length in proportion.
    bar.width = std::max(offset + lastRoom, prefix + kBarLead + (bar.endMs - bar.ms) * spacesPerMs);
}

}  // namespace

// Changing side, or going to or from no signs, cancels every sign of the old key; on one side,
// only the signs beyond the new count: 3 to 1 cancels 2, with first field 1. Going to more signs
// on the same side cancels none, and from no signs gives a count of 0.
CancelledSigns CancelledBy(int fromFifths, int toFifths) {
    const int from = std::abs(fromFifths);
    const bool sameSide = (fromFifths > 0 && toFifths > 0) || (fromFifths < 0 && toFifths < 0);
    if (!sameSide) return {0, from};
    const int to = std::abs(toFifths);
    return to < from ? CancelledSigns{to, from - to} : CancelledSigns{};
}

// The right hand stays on the treble down to its lowest step, the left on the bass up to its
// highest.
StaffKind StaffOfNote(int hand, int step) {
    if (hand == kRightHand) return step >= kLowestTrebleStepOfRightHand ? StaffKind::Treble : StaffKind::Bass;
    return step <= kHighestBassStepOfLeftHand ? StaffKind::Bass : StaffKind::Treble;
}

int StaffPiece::BarIndex(int bar) const {
    if (bars.empty()) return -1;
    // Bar numbers outside the piece are clamped to its first or last bar; −1 only when it has no
    // bars.
    return std::clamp(bar - bars.front().bar, 0, static_cast<int>(bars.size()) - 1);
}

const StaffChord* StaffPiece::ChordOf(int hand, int slot) const {
    // hand & 1 turns any hand value into a table index of 0 or 1.
    const auto& table = chordOfSlot[static_cast<std::size_t>(hand & 1)];
    if (slot < 0 || static_cast<std::size_t>(slot) >= table.size() || table[static_cast<std::size_t>(slot)] < 0) return nullptr;
    return &chords[static_cast<std::size_t>(table[static_cast<std::size_t>(slot)])];
}

StaffPiece BuildStaffPiece(const ScoreModel& score, const SlotTimes& times, const ScoreMarks& marks,
                           bool writtenSpelling) {
    StaffPiece piece;
    // The times are used only when they cover the score; otherwise each slot takes a default
    // crotchet.
    const Timing timing{times, times.Covers(score)};
    std::vector<RawChord> chords = ReadChords(score, timing);
    // chordOfSlot is sized for every slot even when no chord is read, so ChordOf stays in bounds.
    for (int hand = 0; hand < 2; ++hand)
        piece.chordOfSlot[static_cast<std::size_t>(hand)].assign(
            static_cast<std::size_t>(std::max(0, score.SlotCount[static_cast<std::size_t>(hand)])) + 1, -1);
    if (chords.empty()) return piece;

    int firstBar = kMaxBar, lastBar = score.LastBar;
    for (const RawChord& chord : chords) {
        firstBar = std::min(firstBar, chord.bar);
        lastBar = std::max(lastBar, chord.bar);
    }
    piece.bars.resize(static_cast<std::size_t>(lastBar - firstBar + 1));
    for (std::size_t i = 0; i < piece.bars.size(); ++i) piece.bars[i].bar = firstBar + static_cast<int>(i);
    PlaceBarLines(piece.bars, chords, marks);
    PlaceMeters(piece.bars, marks);
    piece.estimatedKey = marks.keys.empty();
    // The key is estimated from the chords only when the file marks none.
    PlaceKeys(piece.bars, marks, piece.estimatedKey ? KeyOfPiece(chords) : Key{});
    // Ends come last: they use the line times of the next bars and the meters.
    PlaceEnds(piece.bars, chords);

    // Chords in the order they are written: bar, time, right hand first.
    std::vector<std::size_t> order(chords.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const RawChord& x = chords[a];
        const RawChord& y = chords[b];
        if (x.bar != y.bar) return x.bar < y.bar;
        // Chords under 1 ms apart count as one time; then the lower hand index comes first.
        if (std::abs(x.ms - y.ms) >= 1.0) return x.ms < y.ms;
        return x.hand < y.hand;
    });
    std::vector<RawChord> written;
    written.reserve(chords.size());
    for (std::size_t i : order) written.push_back(std::move(chords[i]));
    chords = std::move(written);
    WriteHeads(piece, chords, writtenSpelling);
    // WriteHeads shifts heads within each chord first; this then redoes the shifts across chords
    // that share a column, so the order matters.
    ShiftSecondsInColumns(chords);

    std::vector<std::vector<int>> carriedInto(piece.bars.size());
    std::size_t next = 0;
    for (std::size_t b = 0; b < piece.bars.size(); ++b) {
        StaffBar& bar = piece.bars[b];
        std::vector<std::size_t> inBar;
        while (next < chords.size() && chords[next].bar == bar.bar) inBar.push_back(next++);
        PlaceColumns(piece, bar, inBar, chords);
        bar.firstChord = static_cast<int>(piece.chords.size());
        int column = bar.firstColumn;
        for (std::size_t c : inBar) {
            RawChord& raw = chords[c];
            // Advances to the column whose time is within 1 ms of the chord's, never past the
            // bar's last column.
            while (column + 1 < bar.firstColumn + bar.columnCount &&
                   std::abs(piece.columns[static_cast<std::size_t>(column)].ms - raw.ms) >= 1.0)
                ++column;
            StaffChord chord;
            chord.hand = raw.hand;
            chord.slot = raw.slot;
            chord.barIndex = static_cast<int>(b);
            chord.column = column;
            chord.firstHead = static_cast<int>(piece.heads.size());
            chord.headCount = static_cast<int>(raw.heads.size());
            piece.chordOfSlot[static_cast<std::size_t>(raw.hand)][static_cast<std::size_t>(raw.slot)] =
                static_cast<int>(piece.chords.size());
            for (const StaffHead& head : raw.heads) {
                const int index = static_cast<int>(piece.heads.size());
                // A head is carried into each later bar whose line comes before its end, at most
                // 32 bars on: a head in bar b that sounds past the lines of b+1 and b+2 is listed
                // in both.
                const std::size_t reach = std::min(piece.bars.size(), b + 1 + kMostBarsCarried);
                for (std::size_t later = b + 1; later < reach && piece.bars[later].ms < head.endMs; ++later)
                    carriedInto[later].push_back(index);
                piece.heads.push_back(head);
            }
            piece.chords.push_back(chord);
        }
        bar.chordCount = static_cast<int>(piece.chords.size()) - bar.firstChord;
    }
    for (std::size_t b = 0; b < piece.bars.size(); ++b) {
        // Flattens the per-bar lists into carried, which each bar reads by first and count.
        piece.bars[b].firstCarried = static_cast<int>(piece.carried.size());
        piece.bars[b].carriedCount = static_cast<int>(carriedInto[b].size());
        piece.carried.insert(piece.carried.end(), carriedInto[b].begin(), carriedInto[b].end());
    }
    return piece;
}

}  // namespace tap
