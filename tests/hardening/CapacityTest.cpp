// Every capacity of the score, met exactly and passed by one, with pieces generated here: at the
// limit the piece reads whole; one past it the player is told and the score keeps every rule
// (run under the address sanitizer, a write outside a table fails here too).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MidiXmlFixture.h"
#include "MusicXmlPiece.h"
#include "TestProgram.h"
#include "import/midixml/MidiSlotBuilder.h"
#include "import/musicxml/MusicXmlReader.h"

namespace tap::test {
namespace {


constexpr const char* kDoesNotFit =
    "This piece does not fit the score tables (2000 bars, 100000 slots per hand, bars beginning up to "
    "slot 32767): it ends at bar";

// A MidiXML text written straight into a string: a test here may hold a hundred thousand events.
class MidiXmlBuilder {
public:
    explicit MidiXmlBuilder(long ticksPerCrotchet) {
        text_ = "<?xml version=\"1.0\"?>\r\n<MidiFile Format=\"1\" Ticks=\"" + std::to_string(ticksPerCrotchet) + "\">\r\n";
    }
    MidiXmlBuilder& Track() {
        CloseTrack();
        text_ += "<TrackChunk>\r\n";
        open_ = true;
        return *this;
    }
    MidiXmlBuilder& On(long delta, int note) {
        return Event(delta, "NoteOn", Hex(note) + " 40");
    }
    MidiXmlBuilder& TimeSignature(long delta, int numerator, int power) {
        return Event(delta, "TimeSignature", "58 04 " + Hex(numerator) + " " + Hex(power) + " 18 08");
    }
    std::string Text() {
        CloseTrack();
        return text_ + "</MidiFile>\r\n";
    }

private:
    MidiXmlBuilder& Event(long delta, const char* type, const std::string& data) {
        text_ += "<Event DeltaTimeTicks=\"" + std::to_string(delta) + "\" Type=\"" + type + "\" Data=\"" + data + "\"/>\r\n";
        return *this;
    }
    void CloseTrack() {
        if (open_) text_ += "</TrackChunk>\r\n";
        open_ = false;
    }
    std::string text_;
    bool open_ = false;
};

// One right-hand note at every tick from 0 to notes - 1, all in one track.
std::string NoteEveryTick(long notes) {
    MidiXmlBuilder piece(1);
    piece.Track();
    for (long i = 0; i < notes; ++i) piece.On(i == 0 ? 0 : 1, 60 + static_cast<int>(i % 12));
    return piece.Text();
}

bool Told(const std::vector<std::string>& messages, const std::string& start) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.rfind(start, 0) == 0; });
}

void ExpectScoreRulesKept(const ScoreModel& score) {
    EXPECT_EQ(CheckScoreInvariants(score), std::vector<std::string>{});
    for (int hand = 0; hand < 2; ++hand) {
        EXPECT_LE(score.StoredSlots(hand), kMaxSlot);
        EXPECT_LE(score.StoredBars(hand, kKindOn), kMaxBar);
        EXPECT_LE(score.StoredBars(hand, kKindOff), kMaxBar);
    }
}

void ExpectScoreRulesKept(const Program& p) { ExpectScoreRulesKept(p.score); }

struct MidiCapacityCase {
    const char* name;
    std::string timeUnitsPerBar;
    std::string (*piece)();
    bool fits;
    int slotCount;     // right hand
    int lastBar;
    int lastBarFirst;  // BarFirstSlot(0, 0, lastBar)
};

class MidiCapacity : public ::testing::TestWithParam<MidiCapacityCase> {};

TEST_P(MidiCapacity, AtTheLimitReadsWholeAndOnePastItIsCutWithAMessage) {
    const MidiCapacityCase& c = GetParam();
    MidiXmlOptions options;
    options.TimeUnitsPerBar = c.timeUnitsPerBar;
    const MidiXmlResult r = ImportText(c.piece(), options);

    const std::vector<std::string> texts = DiagnosticTexts(r.diagnostics);
    EXPECT_EQ(Told(texts, kDoesNotFit), !c.fits) << ::testing::PrintToString(texts);
    if (!c.fits) {
        EXPECT_TRUE(Told(texts, std::string(kDoesNotFit) + SignedNumberText(c.lastBar)));
        // The cut is a diagnostic of its own kind, placed at the bar the piece ends at.
        const auto cut = std::find_if(r.diagnostics.begin(), r.diagnostics.end(),
                                      [](const Diagnostic& d) { return d.kind == DiagnosticKind::Cut; });
        ASSERT_NE(cut, r.diagnostics.end());
        EXPECT_EQ(cut->place, c.lastBar);
    }
    EXPECT_EQ(r.score.SlotCount[kRightHand], c.slotCount);
    EXPECT_EQ(r.score.LastBar, c.lastBar);
    EXPECT_EQ(r.score.BarFirstSlot(kRightHand, kKindOn, c.lastBar), c.lastBarFirst);
    ExpectScoreRulesKept(r.score);
}

// A bar of four ticks (4 time units of one tick) holding one note, bars 1..count.
std::string OneNoteBars(int count) {
    MidiXmlBuilder piece(1);
    piece.Track();
    for (int bar = 1; bar <= count; ++bar) piece.On(bar == 1 ? 0 : 4, 60);
    return piece.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Limits, MidiCapacity,
    ::testing::Values(
        MidiCapacityCase{"Bars2000", "4", [] { return OneNoteBars(2000); }, true, 2000, 2000, 2000},
        MidiCapacityCase{"Bars2001", "4", [] { return OneNoteBars(2001); }, false, 2000, 2000, 2000},
        // One bar longer than the piece holds every slot.
        MidiCapacityCase{"Slots100000", "200000", [] { return NoteEveryTick(100000); }, true, 100000, 1, 1},
        MidiCapacityCase{"Slots100001", "200000", [] { return NoteEveryTick(100001); }, false, 100000, 1, 1},
        // Bars of 32766 (32767) ticks with a note on every tick: bar 2 begins at slot 32767 (32768).
        MidiCapacityCase{"BarAtSlot32767", "32766", [] { return NoteEveryTick(32767); }, true, 32767, 2, 32767},
        MidiCapacityCase{"BarAtSlot32768", "32767", [] { return NoteEveryTick(32768); }, false, 32767, 1, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct TickCase {
    long tick;
    bool fits;
};

class MidiTickLimit : public ::testing::TestWithParam<TickCase> {};

TEST_P(MidiTickLimit, ANoteAtTheLastTickPlaysAndOnePastItEndsTheImport) {
    // 4/4 at 15000 ticks per crotchet: tick 3000000 begins bar 51.
    MidiXmlBuilder piece(15000);
    piece.Track().TimeSignature(0, 4, 2).On(0, 60).On(GetParam().tick, 62);
    const MidiXmlResult r = ImportText(piece.Text());

    const std::vector<std::string> texts = DiagnosticTexts(r.diagnostics);
    const bool told = std::count(texts.begin(), texts.end(), std::string(kTooLongMessage)) == 1;
    EXPECT_EQ(told, !GetParam().fits);
    EXPECT_EQ(r.read, GetParam().fits);
    EXPECT_EQ(r.score.SlotCount[kRightHand], GetParam().fits ? 2 : 0);
    EXPECT_EQ(r.score.LastBar, GetParam().fits ? 51 : 0);
    ExpectScoreRulesKept(r.score);
}

INSTANTIATE_TEST_SUITE_P(Limits, MidiTickLimit, ::testing::Values(TickCase{3000000, true}, TickCase{3000001, false}));

class MidiVoiceLimit : public ::testing::TestWithParam<int> {};

TEST_P(MidiVoiceLimit, NinetyVoicesWarnAndTheHighestCodeHoldsTheExtraVoice) {
    const int voices = GetParam();
    MidiXmlBuilder piece(96);
    for (int voice = 1; voice <= voices; ++voice) piece.Track().On(0, 12 + voice);
    const MidiXmlResult r = ImportText(piece.Text());

    const std::vector<std::string> texts = DiagnosticTexts(r.diagnostics);
    const auto warnings = std::count(texts.begin(), texts.end(), std::string(kTooManyVoicesMessage));
    EXPECT_EQ(warnings, voices > kMaxCodedVoice ? voices - kMaxCodedVoice : 0);
    EXPECT_EQ(r.score.VoiceCount, voices);
    ASSERT_EQ(r.score.SlotCount[kRightHand], 1);
    const std::string& chord = r.score.SlotNotesOn(kRightHand, 1);
    EXPECT_EQ(chord.size(), static_cast<std::size_t>(6 * voices));
    EXPECT_EQ(chord.substr(chord.size() - 3), "-99");
    ExpectScoreRulesKept(r.score);
}

INSTANTIATE_TEST_SUITE_P(Limits, MidiVoiceLimit, ::testing::Values(89, 90));

class BarLengthRows : public ::testing::TestWithParam<int> {};

TEST_P(BarLengthRows, TheHundredAndFirstTimeSignatureIsLeftOutWithAMessage) {
    const int rows = GetParam();
    // Alternating 4/4 and 3/4 at one tick per crotchet, one signature and one note per bar.
    MidiXmlBuilder piece(1);
    piece.Track();
    long previousLength = 0;
    for (int row = 1; row <= rows; ++row) {
        const int numerator = row % 2 == 1 ? 4 : 3;
        piece.TimeSignature(previousLength, numerator, 2).On(0, 60);
        previousLength = numerator;
    }
    const MidiXmlResult r = ImportText(piece.Text());

    const std::string refused = "More than 100 bar lengths in this file: the later ones are left out";
    const std::vector<std::string> texts = DiagnosticTexts(r.diagnostics);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), refused), rows > kBarLengthRows ? 1 : 0);
    // The left-out row would have begun the last bar; the 3/4 bar before it runs on as 3 ticks,
    // so its note still opens a bar of its own.
    EXPECT_EQ(r.score.SlotCount[kRightHand], rows);
    EXPECT_EQ(r.score.LastBar, rows);
    ExpectScoreRulesKept(r.score);
}

INSTANTIATE_TEST_SUITE_P(Limits, BarLengthRows, ::testing::Values(100, 101));

// MusicXML: one part whose bars are given by the caller.
void ImportMusicXml(TestProgram& t, const std::string& text) {
    MusicXmlResult read = ReadMusicXml(SplitLines(text), MusicXmlOptions{});
    t.p.score = std::move(read.score);
    t.p.form.Text2.AppendText(read.report);
}

struct GridCase {
    int divisions;  // one crotchet per bar in 1/4: the bar is 4 x divisions / 4 grid ticks
    bool fits;
};

class GridTickLimit : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridTickLimit, ABarOf3780GridTicksIsReadAndOneOf3781IsSkippedWithAReport) {
    const int d = GetParam().divisions;
    TestProgram t;
    ImportMusicXml(t, Score(Part("P1", Bar("<measure number=\"1\">", Attributes(d, 1, 4) + Note("C", 4, d, 1)) +
                                           Bar("<measure number=\"2\">", Note("D", 4, d, 1)))));

    const bool reported = t.p.form.Text2.Text().find("Bar 1 is " + std::to_string(d) +
                                                     " grid units long, outside 1 to 3780") != std::string::npos;
    EXPECT_EQ(reported, !GetParam().fits) << t.p.form.Text2.Text();
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], GetParam().fits ? 2 : 0);
    ExpectScoreRulesKept(t.p);
}

INSTANTIATE_TEST_SUITE_P(Limits, GridTickLimit, ::testing::Values(GridCase{3780, true}, GridCase{3781, false}));

class MusicXmlVoiceLimit : public ::testing::TestWithParam<int> {};

TEST_P(MusicXmlVoiceLimit, VoiceNinetyIsSkippedWithAReport) {
    const int voice = GetParam();
    TestProgram t;
    ImportMusicXml(t, Score(Part("P1", Bar("<measure number=\"1\">", Attributes(2) + Note("C", 4, 8, voice)))));

    const bool reported = t.p.form.Text2.Text().find("Voice 90 is outside voices 0 to 89") != std::string::npos;
    EXPECT_EQ(reported, voice > kMaxCodedVoice);
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], voice > kMaxCodedVoice ? 0 : 1);
    EXPECT_EQ(t.p.score.VoiceCount, voice > kMaxCodedVoice ? 0 : voice);
    ExpectScoreRulesKept(t.p);
}

INSTANTIATE_TEST_SUITE_P(Limits, MusicXmlVoiceLimit, ::testing::Values(89, 90));

class MusicXmlBarLimit : public ::testing::TestWithParam<int> {};

TEST_P(MusicXmlBarLimit, Bar2001IsSkippedWithAReport) {
    const int bars = GetParam();
    TestProgram t;
    std::string body = Bar("<measure number=\"1\">", Attributes(1, 1, 4) + Note("C", 4, 1, 1));
    for (int bar = 2; bar <= bars; ++bar)
        body += Bar("<measure number=\"" + std::to_string(bar) + "\">", Note("D", 4, 1, 1));
    ImportMusicXml(t, Score(Part("P1", body)));

    const bool reported = t.p.form.Text2.Text().find("Bar 2001 is outside bars 0 to 2000") != std::string::npos;
    EXPECT_EQ(reported, bars > kMaxBar);
    EXPECT_EQ(t.p.score.LastBar, kMaxBar);
    EXPECT_EQ(t.p.score.SlotCount[kRightHand], kMaxBar);
    ExpectScoreRulesKept(t.p);
}

INSTANTIATE_TEST_SUITE_P(Limits, MusicXmlBarLimit, ::testing::Values(2000, 2001));

}  // namespace
}  // namespace tap::test
