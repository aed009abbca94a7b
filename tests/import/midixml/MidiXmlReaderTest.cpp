// The MidiXML reader end to end: the lines of a text to slots, bars, report and messages.
#include <gtest/gtest.h>
#include <algorithm>

#include "MidiXmlFixture.h"
#include "ScoreChords.h"

namespace tap::test {
namespace {

using Texts = std::vector<std::string>;

// ---- merging note starts into chords ----------------------------------------------------------

struct MergeCase {
    const char* what;
    std::vector<int> startTicks;  // one note each, ascending notes from 60
    Texts expectedSlots;
};

class MergeWindow : public ::testing::TestWithParam<MergeCase> {};

// Each start tick becomes a delta from the one before, and the pitches rise from 60, so a slot's
// text lists its notes in start order. The track gets no note ends, only an end-of-track event 100
// ticks after the last start.
TEST_P(MergeWindow, NoteStartsWithinSevenTicksOfTheGroupsFirstFormOneChord) {
    TrackText track;
    int previous = 0, note = 60;
    for (int tick : GetParam().startTicks) {
        // For starts {20, 27, 34} the deltas written are 20, 7 and 7.
        track.On(tick - previous, note++);
        previous = tick;
    }
    track.Event(100, "EndOfTrack", "2F 00");
    // At 480 ticks per crotchet the merge window is ticks per crotchet divided by the note
    // divisor: 480 / 64 = 7.5 ticks. So a start 7 ticks after the group's first tick joins it, and
    // a start 8 ticks after does not.
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}));
    // A slot text is its pitch names followed by one dash and code per note. With one voice every
    // code here is 11, so three joined notes end in -11-11-11.
    EXPECT_EQ(OnTexts(r.score, kRightHand), GetParam().expectedSlots);
}

// No name generator is passed, so the instances are named by index. In the third case 15 - 8 = 7
// joins and 16 - 8 = 8 does not. In the fourth, 34 is only 7 after 27 but 14 after 20, the group's
// first tick, so it starts a new chord.
INSTANTIATE_TEST_SUITE_P(
    At480TicksAndDivisor64, MergeWindow,
    ::testing::Values(MergeCase{"0 5 7 join", {0, 5, 7}, {"Cn4C#4Dn4-11-11-11"}},
                      MergeCase{"8 starts a new chord", {0, 5, 7, 8}, {"Cn4C#4Dn4-11-11-11", "Eb4-11"}},
                      MergeCase{"8 and 15 join, 16 does not",
                                {8, 15, 16},
                                {"Cn4C#4-11-11", "Dn4-11"}},
                      MergeCase{"window counts from the group's first tick, not its last",
                                {20, 27, 34},
                                {"Cn4C#4-11-11", "Dn4-11"}}));

TEST(MidiXmlImport, AFirstNoteStartAtTick4IsGatheredIntoTick0) {
    // A note end at tick 4 goes to the slot before a chord made at tick 4, but to slot 1 when
    // the chord was moved to tick 0.
    TrackText track;
    // Note 60 starts at tick 4. At the same tick note 62, which never started, ends. Note 60 ends
    // at tick 480.
    track.On(4, 60).Off(0, 62).Off(476, 60);
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}));
    // OffTexts begins with slot 0. Both ends land in slot 1, which shows the tick-4 chord was
    // gathered to tick 0.
    EXPECT_EQ(OffTexts(r.score, kRightHand), (Texts{"", "Dn4Cn4"}));
}

// ---- voices, report, names ----------------------------------------------------------------------

TEST(MidiXmlImport, OnlyTracksWithNoteOnLinesTakeAVoiceNumber) {
    TrackText conductor, offsOnly, melody, silent, bass;
    // The conductor holds a name, a signature and a tempo but no note start, so it takes no voice
    // number.
    conductor.Name("Conductor").TimeSignature(4, 2).Event(0, "Tempo", "51 03 07 A1 20");
    offsOnly.Off(0, 50);  // note ends alone do not make a voice
    melody.On(0, 72).Off(480, 72);
    silent.On(0, 40, 0);  // velocity 0 is a note end, but the track still is a voice
    bass.On(0, 48).Off(480, 48);
    // Voices go melody 1, silent 2, bass 3. Only the melody and the bass sound, which gives Cn5
    // with code 11 and Cn3 with code 13.
    const MidiXmlResult r = ImportText(MidiXmlText(480, {conductor, offsOnly, melody, silent, bass}));
    EXPECT_TRUE(r.read);
    EXPECT_EQ(OnTexts(r.score, kRightHand), (Texts{"Cn5Cn3-11-13"}));
    // The lone end of note 50 and the velocity-0 note 40 both fall at tick 0. That is not after
    // the first slot's tick, so they go to slot 0.
    EXPECT_EQ(OffTexts(r.score, kRightHand), (Texts{"Dn3En2", "Cn5Cn3"}));
    EXPECT_EQ(r.score.VoiceCount, 3);
    EXPECT_NE(r.report.find("Number of tracks/voices: 3\r\nMeasures: 1\r\n"), std::string::npos);
    // The status names the file that ImportText supplies when the options give none.
    EXPECT_EQ(r.status, "Midi File: piece.midxml");
}

TEST(MidiXmlImport, ReportListsEveryNameUnescapedInReadingOrderAndTitleKeepsTheLast) {
    TrackText first, second;
    // The report and the title show the entities decoded: named ones, and numeric ones in decimal
    // or hexadecimal, with é written as UTF-8.
    first.Name("Flute &amp; Oboe").TimeSignature(3, 2).On(0, 60).Off(480, 60);
    second.Name("&lt;&#78;oteOn&gt; &#233;t&#xE9; &quot;x&quot;").On(0, 64).Off(480, 64);
    const MidiXmlResult r = ImportText(MidiXmlText(480, {first, second}));
    // Both tracks have names, and the title is the second one.
    EXPECT_EQ(r.Title, "<NoteOn> \xC3\xA9t\xC3\xA9 \"x\"");
    // Report lines end in CR LF. The signature line follows the name of the track that holds it.
    // The bar line gives the 3/4 bar as 3 crotchets.
    EXPECT_EQ(r.report,
              "Flute & Oboe\r\n Time signature:  3 / 4\r\n<NoteOn> \xC3\xA9t\xC3\xA9 \"x\"\r\n"
              "Bar: 1 Duration of the bar = 3\r\nNumber of tracks/voices: 2\r\nMeasures: 1\r\n");
    // Every test here that checks invariants expects CheckScoreInvariants to return an empty list.
    EXPECT_TRUE(CheckScoreInvariants(r.score).empty());
}

// ---- bars ------------------------------------------------------------------------------------------

struct BarCase {
    const char* what;
    int numerator, power;  // 0, 0: no time signature
    // Only the cases without a signature show this value mattering. With a signature, "4" is given
    // and the signature decides the bars.
    std::string timeUnitsPerBar;
    int firstNoteTick;
    // This is the report's text up to "Number of", that is, the signature and bar lines only.
    std::string reportBarLines;
    std::vector<int> barFirstSlots;  // right hand, bars 1..LastBar
};

class BarLengths : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarLengths, TimeSignatureOrTimeUnitsPerBarCutTheBars) {
    const BarCase& c = GetParam();
    MidiXmlOptions options;
    options.TimeUnitsPerBar = c.timeUnitsPerBar;
    TrackText track;
    // The second number is a power of two for the denominator: 2 gives quarters and 3 gives
    // eighths, as the cases' report lines show.
    if (c.numerator != 0) track.TimeSignature(c.numerator, c.power);
    // One note every crotchet for three 4/4 bars' worth of ticks.
    track.On(c.firstNoteTick, 60).Off(480, 60);
    // The notes run a crotchet apart up to tick 5760. A first note at 0 gives 12 notes. A first
    // note at 960 gives 12 - 2 = 10 notes, at ticks 960 to 5280.
    for (int i = 1; i < 12 - c.firstNoteTick / 480; ++i) track.On(0, 60).Off(480, 60);
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}), options);
    const std::string& report = r.report;
    EXPECT_EQ(report.substr(0, report.find("Number of")), c.reportBarLines);
    EXPECT_EQ(BarStarts(r.score, kRightHand), c.barFirstSlots);
    EXPECT_TRUE(CheckScoreInvariants(r.score).empty());
}

// 6/8 and 3/4 are both 1440 ticks, so a bar starts every 3 slots. With 3 units and the first note
// at 960, bars start at 0, 1440, 2880 and 4320. Those ticks hold slots 1 (at 960), 2, 5 and 8, and
// then 11. For 3/8, bars of 720 ticks start at the first slot at or after 0, 720, 1440 and so on:
// slots 1, 3, 4, 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarLengths,
    ::testing::Values(
        BarCase{"6/8 is 1440 ticks", 6, 3, "4", 0, " Time signature:  6 / 8\r\nBar: 1 Duration of the bar = 3\r\n",
                {1, 4, 7, 10, 13}},
        BarCase{"3/4 is 1440 ticks", 3, 2, "4", 0, " Time signature:  3 / 4\r\nBar: 1 Duration of the bar = 3\r\n",
                {1, 4, 7, 10, 13}},
        BarCase{"4/4 is 1920 ticks", 4, 2, "4", 0, " Time signature:  4 / 4\r\nBar: 1 Duration of the bar = 4\r\n",
                {1, 5, 9, 13}},
        BarCase{"no time signature: time units per bar", 0, 0, "3", 0, "Bar: 1 Duration of the bar = 3\r\n",
                {1, 4, 7, 10, 13}},
        BarCase{"no time signature, first note at 960: time units count from tick 0", 0, 0, "4", 960,
                "Bar: 1 Duration of the bar = 4\r\n", {1, 3, 7, 11}},
        BarCase{"no time signature, first note at 960, 3 units: bars at 0, 1440, 2880", 0, 0, "3", 960,
                "Bar: 1 Duration of the bar = 3\r\n", {1, 2, 5, 8, 11}},
        BarCase{"no time signature and no time units: 4/4", 0, 0, "", 0,
                "No time signature in the file: 4/4 assumed\r\nBar: 1 Duration of the bar = 4\r\n", {1, 5, 9, 13}},
        BarCase{"no time signature, first note at 960, no time units: 4/4 from tick 0", 0, 0, "", 960,
                "No time signature in the file: 4/4 assumed\r\nBar: 1 Duration of the bar = 4\r\n", {1, 3, 7, 11}},
        BarCase{"3/8 at 480: a whole length of 720", 3, 3, "4", 0,
                " Time signature:  3 / 8\r\nBar: 1 Duration of the bar = 1.5\r\n",
                {1, 3, 4, 6, 7, 9, 10, 12, 13}}));

TEST(MidiXmlImport, ABarLengthThatIsNotWholeTicksNeverEndsABar) {
    TrackText track;
    track.TimeSignature(3, 3);  // 3/8 at 25 ticks per crotchet: 37.5 ticks
    for (int i = 0; i < 8; ++i) track.On(0, 60).Off(25, 60);
    const MidiXmlResult r = ImportText(MidiXmlText(25, {track}));
    // 37.5 ticks can never be reached by whole ticks, so all eight notes stay in bar 1.
    EXPECT_EQ(r.score.LastBar, 1);
    // Index 0 is the right hand, as the all-voices test's {3, 0} shows.
    EXPECT_EQ(r.score.SlotCount[0], 8);
}

// The slots of each bar as their pitches, bar 1 first: "|Cn4|Dn4 En4|" is two bars.
std::string BarsText(const ScoreModel& score, int hand) {
    // ChordsByBar maps a bar number to its chord texts in order. A bar with no chord prints as an
    // empty pair of bars, "||".
    const auto chords = ChordsByBar(score, hand);
    std::string text = "|";
    for (int bar = 1; bar <= score.LastBar; ++bar) {
        if (const auto it = chords.find(bar); it != chords.end())
            for (std::size_t k = 0; k < it->second.size(); ++k) text += (k == 0 ? "" : " ") + it->second[k];
        text += "|";
    }
    return text;
}

struct WrittenBarCase {
    const char* what;
    std::vector<TrackText> tracks;
    MidiXmlOptions options;
    // An empty leftBars means the left hand is not checked.
    std::string rightBars, leftBars;
};

// A note a bar, each held for a crotchet less one tick, so no note end begins a bar of its own.
TrackText NotesAt(std::initializer_list<std::pair<int, int>> tickAndNote) {
    TrackText track;
    int previous = 0;
    for (const auto& [tick, note] : tickAndNote) {
        // Each note lasts 479 ticks, and previous is set to its end, so the next delta counts from
        // there. For {0, 60}, {1920, 62} the second note is written with a delta of 1441.
        track.On(tick - previous, note).Off(479, note);
        previous = tick + 479;
    }
    return track;
}

std::vector<WrittenBarCase> WrittenBarCases() {
    // Each note starts a 4/4 bar, 1920 ticks at 480 per crotchet.
    const auto melody = NotesAt({{0, 60}, {1920, 62}, {3840, 64}, {5760, 65}, {7680, 67}, {9600, 69}});
    const auto bass = NotesAt({{0, 48}, {1920, 50}, {3840, 52}, {5760, 53}, {7680, 55}, {9600, 57}});
    // 4/4, 4/4, then 3/4 from tick 3840.
    const auto changing = NotesAt({{0, 60}, {1920, 62}, {3840, 64}, {5280, 65}, {6720, 67}});
    TrackText lateFirstSignature, zeroThenThree, zeroAgain, signatureATickLate, early;
    // The third argument is a delta from the track's previous event, so this signature sits at
    // tick 3840.
    lateFirstSignature.TimeSignature(4, 2, 3840);
    zeroThenThree.TimeSignature(4, 2).TimeSignature(3, 2, 3840);
    zeroAgain.TimeSignature(4, 2);
    // 3841 is one tick past the bar line at 3840.
    signatureATickLate.TimeSignature(4, 2).TimeSignature(3, 2, 3841);
    // Note 36 prints as Cn2 in the expected bars.
    early.On(1918, 36).Off(100, 36);  // a drum hit two ticks before the bar line
    // This builds the same options as TwoHands("1", "2").
    const auto twoHands = [] {
        MidiXmlOptions o;
        o.AllVoices = false;
        o.RightHandVoices = "1";
        o.LeftHandVoices = "2";
        return o;
    }();
    // In the third case the 3/4 bars from 3840 are 1440 ticks long, so the notes at 5280 and 6720
    // each open a bar. In the last case the hit at 1918 is within the 7.5-tick window of the note
    // at 1920, yet the expected bars keep them apart, one each side of the bar line.
    return {
        {"the first time signature after tick 0: bars before it are 4/4 from tick 0",
         {lateFirstSignature, melody}, {}, "|Cn4|Dn4|En4|Fn4|Gn4|An4|", ""},
        {"both hands count every bar, the right hand's later bars included",
         {lateFirstSignature, melody, bass}, twoHands, "|Cn4|Dn4|En4|Fn4|Gn4|An4|", "|Cn3|Dn3|En3|Fn3|Gn3|An3|"},
        {"a signature at tick 0 repeated by a later track does not hide that track's later change",
         {zeroAgain, zeroThenThree, changing}, {}, "|Cn4|Dn4|En4|Fn4|Gn4|", ""},
        {"a signature one tick after a bar line applies at the bar line",
         {signatureATickLate, changing}, {}, "|Cn4|Dn4|En4|Fn4|Gn4|", ""},
        {"an early drum hit stays in its bar and leaves the downbeat chord in the next",
         {zeroAgain, NotesAt({{0, 60}, {1920, 62}}), early}, {}, "|Cn4 Cn2|Dn4|", ""},
    };
}

// gtest calls PrintTo to show a parameter, so a failure names the case by its text rather than
// dumping its bytes.
void PrintTo(const WrittenBarCase& c, std::ostream* out) { *out << c.what; }

class WrittenBars : public ::testing::TestWithParam<WrittenBarCase> {};

TEST_P(WrittenBars, EveryNoteLandsInTheBarTheTimeSignaturesGiveIt) {
    const WrittenBarCase& c = GetParam();
    const MidiXmlResult r = ImportText(MidiXmlText(480, c.tracks), c.options);
    EXPECT_EQ(BarsText(r.score, kRightHand), c.rightBars);
    if (!c.leftBars.empty()) {
        EXPECT_EQ(BarsText(r.score, kLeftHand), c.leftBars);
    }
    EXPECT_TRUE(CheckScoreInvariants(r.score).empty());
}

// ValuesIn copies the vector that WrittenBarCases builds once, when the suite is registered.
INSTANTIATE_TEST_SUITE_P(Cases, WrittenBars, ::testing::ValuesIn(WrittenBarCases()));

// ---- note ends ----------------------------------------------------------------------------------------

struct EndCase {
    const char* what;
    std::vector<std::string> events;  // "on T N" / "off T N", absolute ticks, in order
    Texts expectedOffs;               // slots 0..SlotCount
};

class NoteEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(NoteEnds, GoToTheLastSlotThatBeganBeforeTheirTick) {
    TrackText track;
    int previous = 0;
    for (const auto& event : GetParam().events) {
        std::istringstream in(event);
        std::string kind;
        int tick = 0, note = 0;
        in >> kind >> tick >> note;
        if (kind == "on") track.On(tick - previous, note);
        else track.Off(tick - previous, note);
        previous = tick;
    }
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}));
    EXPECT_EQ(OffTexts(r.score, kRightHand), GetParam().expectedOffs);
}

// In the held case the slots begin at 0, 480 and 960. The end of 62 at 960 goes to slot 2, the
// last slot that began before 960. The ends at 1000 and 1440 go to slot 3. An end at the first
// slot's own tick, or before it, goes to slot 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteEnds,
    ::testing::Values(
        EndCase{"ends where the next chord begins", {"on 0 60", "on 480 62", "off 480 60", "off 960 62"},
                {"", "Cn4", "Dn4"}},
        EndCase{"ends between two chords", {"on 0 60", "off 240 60", "on 480 62", "off 960 62"}, {"", "Cn4", "Dn4"}},
        EndCase{"held over two chords",
                {"on 0 60", "on 480 62", "off 960 62", "on 960 64", "off 1000 60", "off 1440 64"},
                {"", "", "Dn4", "Cn4En4"}},
        EndCase{"at the tick of the first slot", {"off 0 50", "on 0 60", "off 480 60"}, {"Dn3", "Cn4"}},
        EndCase{"before the first slot", {"off 100 50", "on 480 60", "off 960 60"}, {"Dn3", "Cn4"}}));

// ---- hands ------------------------------------------------------------------------------------------

// Voice 1 at 0 and 1920, voice 2 at 0, 1920 and 3840 (one 4/4 bar each), voice 3 at 0.
std::string ThreeVoices() {
    TrackText one, two, three;
    one.TimeSignature(4, 2).On(0, 72).Off(1920, 72).On(0, 74).Off(1920, 74);
    // Note 62 starts at 1920 and is held until 4320, past the bar line at 3840. Note 64 starts at
    // 3840.
    two.On(0, 60).Off(1920, 60).On(0, 62).On(1920, 64).Off(480, 62).Off(1439, 64);
    three.On(0, 48).Off(480, 48);
    return MidiXmlText(480, {one, two, three});
}

TEST(MidiXmlImport, OverlappingHandRangesGiveTheSharedVoiceToBothHands) {
    const MidiXmlResult r = ImportText(ThreeVoices(), TwoHands("1-2", "2-3"));
    // Voice 2 lies in both ranges, so its notes appear in the right hand with code 12 and again in
    // the left hand.
    EXPECT_EQ(OnTexts(r.score, kRightHand), (Texts{"Cn5Cn4-11-12", "Dn5Dn4-11-12", "En4-12"}));
    EXPECT_EQ(OnTexts(r.score, kLeftHand), (Texts{"Cn4Cn3-12-13", "Dn4-12", "En4-12"}));
}

TEST(MidiXmlImport, AJoinedBarGivesEveryNoteToTheRightHandAndItsNoteEndsFollowTheBarTheyFallIn) {
    MidiXmlOptions options = TwoHands("1", "2-3");
    // Bar 2 is the one joined.
    options.JoinedBars[2] = true;
    const MidiXmlResult r = ImportText(ThreeVoices(), options);
    // In bar 2 voice 2's Dn4 joins the right hand's slot, while bar 1 keeps Cn4 in the left hand
    // only.
    EXPECT_EQ(OnTexts(r.score, kRightHand), (Texts{"Cn5-11", "Dn5Dn4-11-12"}));
    EXPECT_EQ(OnTexts(r.score, kLeftHand), (Texts{"Cn4Cn3-12-13", "En4-12"}));
    // The left hand has no slot in bar 2, so bars 2 and 3 both begin at its slot 2.
    EXPECT_EQ(BarStarts(r.score, kLeftHand), (std::vector<int>{1, 2, 2}));
    // Dn4 (voice 2) begins in the joined bar and ends in bar 3: the left hand silences it.
    EXPECT_EQ(OffTexts(r.score, kLeftHand), (Texts{"", "Cn3", "Dn4En4"}));
    // Cn4 of voice 2 ends at 1920, inside the joined bar, so the right hand's slot 1 silences it.
    EXPECT_EQ(OffTexts(r.score, kRightHand), (Texts{"", "Cn5Cn4", "Dn5"}));
}

TEST(MidiXmlImport, OptionOneGivesEveryVoiceToTheRightHandWhateverTheRangesSay) {
    MidiXmlOptions options;
    options.RightHandVoices = "2";
    options.LeftHandVoices = "1-3";
    const MidiXmlResult r = ImportText(ThreeVoices(), options);
    // With all voices on, the reported ranges are these fixed values, not the ones given.
    EXPECT_EQ(r.RightHandVoices, "1-100");
    EXPECT_EQ(r.LeftHandVoices, "0");
    // All three voices land on the right hand, at ticks 0, 1920 and 3840, and the left hand gets
    // nothing.
    EXPECT_EQ(r.score.SlotCount, (std::array<int, 2>{3, 0}));
}

// ---- playing all notes -------------------------------------------------------------------------------

TEST(MidiXmlImport, PlayingAllNotesSplitsEachChordLowestNoteFirst) {
    MidiXmlOptions options;
    options.PlayAllNotes = true;
    TrackText track;
    // The chord is written highest note first, and its three ends share one tick.
    track.On(0, 67).On(0, 60).On(0, 64).Off(480, 60).Off(0, 64).Off(0, 67).On(0, 62).Off(480, 62);
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}), options);
    // Each note of the chord becomes its own slot, lowest pitch first.
    EXPECT_EQ(OnTexts(r.score, kRightHand), (Texts{"Cn4-11", "En4-11", "Gn4-11", "Dn4-11"}));
    EXPECT_TRUE(DiagnosticTexts(r.diagnostics).empty());
}

TEST(MidiXmlImport, PlayingAllNotesDropsANoteThatFindsItsTickTakenAndSaysSo) {
    MidiXmlOptions options;
    options.PlayAllNotes = true;
    // At 480 ticks per crotchet, 480 / 480 gives a window of 1 tick.
    options.NoteDivisor = 480;  // window 1
    TrackText track;
    track.On(0, 60).On(0, 64).On(0, 67).On(2, 72).Off(478, 60).Off(0, 64).Off(0, 67).Off(0, 72);
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}), options);
    // Gn4, the highest note of the tick-0 chord, is the one dropped. Cn5, which starts at tick 2,
    // keeps its slot.
    EXPECT_EQ(OnTexts(r.score, kRightHand), (Texts{"Cn4-11", "En4-11", "Cn5-11"}));
    EXPECT_EQ(DiagnosticTexts(r.diagnostics), (Texts{"No hi ha espai per aquesta nota. Fer servir un Tempsminim inferior"}));
}

// ---- limits and refusals ------------------------------------------------------------------------------

TEST(MidiXmlImport, NinetyVoicesWarnForEachNoteOfVoice90AndKeepCodesThreeCharactersLong) {
    std::vector<TrackText> tracks(90);
    // Voice v + 1 sounds once at tick v × 480 with pitch 40 + v % 60, so each voice has a slot of
    // its own.
    for (int v = 0; v < 90; ++v) tracks[static_cast<std::size_t>(v)].On(v * 480, 40 + v % 60).Off(480, 40 + v % 60);
    // Voice 90 gets a second note, at 90 × 480, which gives it two notes in all.
    tracks[89].On(0, 100).Off(480, 100);
    const MidiXmlResult r = ImportText(MidiXmlText(480, tracks));
    // One warning is given per note of voice 90, and it has two.
    EXPECT_EQ(DiagnosticTexts(r.diagnostics), (Texts{"Més de 89 veus pot portar problemes", "Més de 89 veus pot portar problemes"}));
    // Voice 89 plays 40 + 88 = 68.
    EXPECT_EQ(r.score.SlotNotesOn(kRightHand, 89), "Ab4-99");  // voice 89
    EXPECT_EQ(r.score.SlotNotesOn(kRightHand, 90), "An4-99");  // voice 90 sounds with voice 89's code
    EXPECT_EQ(r.score.SlotNotesOn(kRightHand, 91), "En7-99");
    EXPECT_EQ(r.score.VoiceCount, 90);
    EXPECT_TRUE(CheckScoreInvariants(r.score).empty());
}

TEST(MidiXmlImport, APieceWithNothingToPlayIsReadButSaysWhatItHoldsAndIsNotPlayable) {
    TrackText conductor, silent, outOfRange, melody;
    conductor.Name("Conductor").TimeSignature(4, 2);
    // Two starts with velocity 0, which count as note starts but end rather than sound.
    silent.On(0, 60, 0).On(480, 62, 0);
    // Note 5 lies below the lowest playable pitch, 12.
    outOfRange.On(0, 5).Off(480, 5);
    melody.On(0, 60).Off(480, 60);
    const struct {
        const char* what;
        std::vector<TrackText> tracks;
        bool playable;
        std::string message;
    } cases[] = {
        {"no note start", {conductor}, false, "This file holds nothing to play: 1 tracks, no note start"},
        {"silent and unplayable notes",
         {conductor, silent, outOfRange},
         false,
         "This file holds nothing to play: 3 tracks, 3 note starts, of which 2 have velocity 0 (a note end) and 1 "
         "lie below C0 (12) or above G9 (127)"},
        {"one note", {conductor, melody}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MidiXmlResult r = ImportText(MidiXmlText(480, c.tracks));
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.playable, c.playable);
        EXPECT_EQ(r.score.SlotCount[kRightHand] > 0, c.playable);
        const std::vector<std::string> texts = DiagnosticTexts(r.diagnostics);
        // The message must appear exactly when the piece is not playable. On failure the last
        // message is streamed.
        const bool told = std::find(texts.begin(), texts.end(), c.message) != texts.end();
        EXPECT_EQ(told, !c.playable) << (texts.empty() ? "" : texts.back());
    }
}

TEST(MidiXmlImport, AnEventPastTick3000000EndsTheImportWithNoSlots) {
    // The last event falls at 480 + delta: 3000000 is accepted and 3000001 is refused.
    for (int lastDelta : {3000000 - 480, 3000000 - 479}) {
        TrackText track;
        track.Name("Long").On(0, 60).Off(480, 60).Event(lastDelta, "EndOfTrack", "2F 00");
        const MidiXmlResult r = ImportText(MidiXmlText(480, {track}));
        const bool tooLong = 480 + lastDelta > 3000000;
        EXPECT_EQ(DiagnosticTexts(r.diagnostics), tooLong ? Texts{"Sobrepasada la durada"} : Texts{}) << lastDelta;
        EXPECT_EQ(r.read, !tooLong);
        EXPECT_EQ(r.score.SlotCount[0], tooLong ? 0 : 1);
        // A refusal keeps the report lines already written and the title.
        EXPECT_EQ(r.report.substr(0, 6), "Long\r\n");  // lines already written stay
        EXPECT_EQ(r.Title, "Long");
    }
}

TEST(MidiXmlImport, AFileWithoutAHeaderIsRefusedWithNoStatusNoReportAndAnEmptyPiece) {
    // The text opens straight with a track chunk and has no header.
    const MidiXmlResult r =
        ImportText("<TrackChunk>\n<Event DeltaTimeTicks=\"0\" Type=\"NoteOn\" Data=\"3C 40\"/>\n</TrackChunk>\n");
    EXPECT_FALSE(r.read);
    EXPECT_EQ(DiagnosticTexts(r.diagnostics), (Texts{"This file seems not to be midi or error with the midiXML created. Try again"}));
    EXPECT_EQ(r.status, "");
    EXPECT_EQ(r.report, "");
    // Title stays empty, and the score keeps no bars and no slots.
    EXPECT_EQ(r.Title, std::nullopt);
    EXPECT_EQ(r.score.LastBar, 0);
    EXPECT_EQ(r.score.SlotCount, (std::array<int, 2>{0, 0}));
}

TEST(MidiXmlImport, AHeaderWithoutTicksPerCrotchetIsRefusedRatherThanDividedBy) {
    for (const char* ticks : {"0", "-480", "x", "480x", "1e400", "nan"}) {
        TrackText track;
        track.On(0, 60).Off(480, 60);
        std::string text = MidiXmlText(480, {track});
        // The first "480" in the text is replaced. The test takes it to be the header's ticks per
        // crotchet, since the note end's delta of 480 comes later.
        text.replace(text.find("480"), 3, ticks);
        const MidiXmlResult r = ImportText(text);
        EXPECT_FALSE(r.read);
        ASSERT_EQ(DiagnosticTexts(r.diagnostics).size(), 1u) << ticks;
        // Each bad value, whether zero, negative, letters, trailing letters, out of range or nan,
        // gives one message that names ticks per crotchet.
        EXPECT_NE(DiagnosticTexts(r.diagnostics)[0].find("ticks per crotchet"), std::string::npos);
        EXPECT_EQ(r.score.SlotCount[0], 0);
    }
}

// ---- numbers of an event line ------------------------------------------------------------------

struct EventNumberCase {
    const char* name;
    const char* written;  // a field of the second note's line as the builder writes it
    const char* changed;
    const char* refusal;  // the message; empty when the value is read
};

class EventNumbers : public ::testing::TestWithParam<EventNumberCase> {};

TEST_P(EventNumbers, AreReadWholeOrRefuseThePieceNamingLineFieldAndValue) {
    const EventNumberCase& c = GetParam();
    TrackText track;
    track.On(0, 60).Off(480, 60);
    // The type text closes its own quote, so the written line gains a Channel attribute. The
    // second note, 3E, then carries that field.
    track.Event(0, "NoteOn\" Channel=\"1", "3E 40").Event(480, "NoteOff\" Channel=\"1", "3E 40");
    std::string text = MidiXmlText(480, {track});
    // The search starts at the <Event line that holds the first "3E 40", so only the second note's
    // start line is changed.
    const auto at = text.find(c.written, text.rfind("<Event", text.find("3E 40")));
    ASSERT_NE(at, std::string::npos) << c.written;
    text.replace(at, std::string(c.written).size(), c.changed);
    const MidiXmlResult r = ImportText(text);

    const Texts texts = DiagnosticTexts(r.diagnostics);
    if (*c.refusal == '\0') {
        EXPECT_TRUE(r.read);
        // gtest evaluates the streamed message only when the check fails, that is, when texts is
        // not empty, so front is never called on an empty vector.
        EXPECT_TRUE(texts.empty()) << texts.front();
        // 3E is note 62, Dn4.
        EXPECT_EQ(OnTexts(r.score, kRightHand), (Texts{"Cn4-11", "Dn4-11"}));
    } else {
        EXPECT_FALSE(r.read);
        EXPECT_EQ(texts, Texts{c.refusal});
        EXPECT_EQ(r.score.SlotCount[kRightHand], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventNumbers,
    ::testing::Values(
        EventNumberCase{"AsWritten", "Channel=\"1\"", "Channel=\"1\"", ""},
        EventNumberCase{"DeltaWithBlanksAndSign", "DeltaTimeTicks=\"0\"", "DeltaTimeTicks=\" +0 \"", ""},
        EventNumberCase{"ChannelBelowOne", "Channel=\"1\"", "Channel=\"-5\"",
                        "Line 6: Channel \"-5\" lies outside 1 to 16: the piece cannot be read"},
        EventNumberCase{"ChannelOfALetter", "Channel=\"1\"", "Channel=\"x\"",
                        "Line 6: Channel \"x\" is not a number: the piece cannot be read"},
        EventNumberCase{"DeltaNotANumber", "DeltaTimeTicks=\"0\"", "DeltaTimeTicks=\"NaN\"",
                        "Line 6: DeltaTimeTicks \"NaN\" is not a number: the piece cannot be read"},
        EventNumberCase{"DeltaBeyondEveryNumber", "DeltaTimeTicks=\"0\"", "DeltaTimeTicks=\"1e400\"",
                        "Line 6: DeltaTimeTicks \"1e400\" lies outside 0 to 268435455: the piece cannot be read"},
        EventNumberCase{"DeltaBelowZero", "DeltaTimeTicks=\"0\"", "DeltaTimeTicks=\"-5\"",
                        "Line 6: DeltaTimeTicks \"-5\" lies outside 0 to 268435455: the piece cannot be read"},
        EventNumberCase{"DeltaBetweenTwoTicks", "DeltaTimeTicks=\"0\"", "DeltaTimeTicks=\"0.5\"",
                        "Line 6: DeltaTimeTicks \"0.5\" is not a whole number: the piece cannot be read"},
        EventNumberCase{"VelocityOfLetters", "3E 40", "3E GG",
                        "Line 6: Data \"3E GG\" is not a row of two-digit hexadecimal bytes: the piece cannot be read"},
        EventNumberCase{"VelocityBelowZero", "3E 40", "3E -5",
                        "Line 6: Data \"3E -5\" is not a row of two-digit hexadecimal bytes: the piece cannot be read"},
        EventNumberCase{"DeltaFollowedByLetters", "DeltaTimeTicks=\"0\"", "DeltaTimeTicks=\"0x\"",
                        "Line 6: DeltaTimeTicks \"0x\" is not a number: the piece cannot be read"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MidiXmlImport, ANoteDivisorOfZeroFromAMapFallsBackTo64WithAMessage) {
    MidiXmlOptions options;
    options.NoteDivisor = 0;
    TrackText track;
    // The starts fall at 0, 7 and 8. With the fallback window of 7.5 ticks, 62 joins 60 and 64
    // opens a new slot.
    track.On(0, 60).On(7, 62).On(1, 64).Off(480, 60).Off(0, 62).Off(0, 64);
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}), options);
    EXPECT_EQ(OnTexts(r.score, kRightHand), (Texts{"Cn4Dn4-11-11", "En4-11"}));
    ASSERT_EQ(DiagnosticTexts(r.diagnostics).size(), 1u);
    EXPECT_NE(DiagnosticTexts(r.diagnostics)[0].find("64"), std::string::npos);
}

TEST(MidiXmlImport, NotesThatNoPitchCodeHoldsAreLeftOutWithOneMessage) {
    TrackText track;
    // Of notes 11, 60, 128 and 255, only 60 is kept. The ends of the notes left out are not listed
    // either.
    track.On(0, 11).On(0, 60).On(0, 128).On(0, 0xFF).Off(480, 11).Off(0, 60).Off(0, 128);
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}));
    EXPECT_EQ(OnTexts(r.score, kRightHand), (Texts{"Cn4-11"}));
    EXPECT_EQ(OffTexts(r.score, kRightHand), (Texts{"", "Cn4"}));
    ASSERT_EQ(DiagnosticTexts(r.diagnostics).size(), 1u);
    // The one message counts three notes left out.
    EXPECT_NE(DiagnosticTexts(r.diagnostics)[0].find(" 3"), std::string::npos);
    EXPECT_TRUE(CheckScoreInvariants(r.score).empty());
}

TEST(MidiXmlImport, MoreThan100TimeSignaturesKeepTheFirst100AndSaySoOnce) {
    TrackText track;
    // Each 1/4 signature comes 480 ticks after the last and is followed by a zero-length note,
    // which makes one bar per crotchet.
    for (int i = 0; i < 105; ++i) track.TimeSignature(1, 2, i == 0 ? 0 : 480).On(0, 60).Off(0, 60);
    const MidiXmlResult r = ImportText(MidiXmlText(480, {track}));
    ASSERT_EQ(DiagnosticTexts(r.diagnostics).size(), 1u);
    EXPECT_NE(DiagnosticTexts(r.diagnostics)[0].find("100"), std::string::npos);
    // Bars past the hundredth keep the 1/4 length, so 105 bars remain.
    EXPECT_EQ(r.score.LastBar, 105);  // bars go on with the last length
    EXPECT_TRUE(CheckScoreInvariants(r.score).empty());
}

TEST(MidiXmlImport, APieceOfMoreThan2000BarsEndsAtBar2000WithAMessage) {
    MidiXmlOptions options;
    options.TimeUnitsPerBar = "1";
    TrackText track;
    // At 1 tick per crotchet and 1 unit per bar, each one-tick note is a bar, and 2100 notes would
    // make 2100 bars.
    for (int i = 0; i < 2100; ++i) track.On(0, 60).Off(1, 60);  // one bar per tick at 1 tick per crotchet
    const MidiXmlResult r = ImportText(MidiXmlText(1, {track}), options);
    EXPECT_EQ(r.score.LastBar, 2000);
    EXPECT_EQ(r.score.SlotCount[0], 2000);
    ASSERT_EQ(DiagnosticTexts(r.diagnostics).size(), 1u);
    EXPECT_NE(DiagnosticTexts(r.diagnostics)[0].find("bar 2000"), std::string::npos);
    EXPECT_EQ(r.score.SlotNotesOff(kRightHand, 2000), "Cn4");  // nothing left sounding
    EXPECT_TRUE(CheckScoreInvariants(r.score).empty());
}

TEST(MidiXmlImport, ABarThatWouldBeginPastSlot32767EndsThePieceBeforeIt) {
    TrackText one, two;
    one.TimeSignature(4, 2);
    // The 32800 right-hand notes are 8 ticks apart and span 262392 ticks.
    for (int i = 0; i < 32800; ++i) one.On(i == 0 ? 0 : 8, 60).Off(0, 60);  // one long first bar
    // The left hand has a note at 0 and another at 304000.
    two.On(0, 40).Off(4000, 40).On(300000, 50).Off(10, 50);                 // a left hand note, later bars
    MidiXmlOptions options = TwoHands("1", "2");
    options.NoteDivisor = 1 << 30;  // a merge window of 0 ticks at these resolutions
    // Bars of 4000000 ticks would never end.
    const MidiXmlResult r = ImportText(MidiXmlText(1000000, {one, two}), options);
    EXPECT_EQ(r.score.LastBar, 1);
    EXPECT_TRUE(DiagnosticTexts(r.diagnostics).empty());
    // At 1000000 ticks per crotchet a 4/4 bar is 4000000 ticks, so every note stays in bar 1 and
    // nothing is cut.
    EXPECT_EQ(r.score.SlotCount, (std::array<int, 2>{32800, 2}));

    // 4/4 bars now end after 32800 notes.
    const MidiXmlResult cut = ImportText(MidiXmlText(32800 * 8 / 4, {one, two}), options);
    EXPECT_EQ(cut.score.LastBar, 1);
    EXPECT_EQ(cut.score.SlotCount[0], 32800);  // no bar begins past slot 32767
    // The left note at 304000 lies in the bar that would begin past slot 32767, so only the note
    // at 0 remains.
    EXPECT_EQ(cut.score.SlotCount[1], 1);
    ASSERT_EQ(DiagnosticTexts(cut.diagnostics).size(), 1u);
    EXPECT_TRUE(CheckScoreInvariants(cut.score).empty());
}

}  // namespace
}  // namespace tap::test
