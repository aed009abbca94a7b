// Cancelling a question of the hand and option commands leaves everything as it was; the
// answers given with OK, even empty ones, keep their meaning.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PieceFixtures.h"
#include "commands/HandCommands.h"
#include "commands/ImportOptionCommands.h"
#include "commands/MapMenu.h"
#include "commands/WindowCommands.h"
#include "voices/OptionAnswers.h"

namespace tap {
namespace {

using test::TempFolder;
using test::TestProgram;

// What a cancelled question must not touch.
struct Seen {
    // Settings, form texts and values, live flags and the per-hand slot counts that any of the
    // tested commands could change.
    std::string right, left, timeUnits, splitText, text2, label4, label5, label6;
    std::int64_t noteDivisor;
    double splitNote;
    bool twoHands, option1, option2, playAllNotes;
    int rightSlots, leftSlots;

    // Defaulted member-wise comparison, so a field added here is also checked by ChangesNothing.
    bool operator==(const Seen&) const = default;
};

// Brace initialisation is positional, so the values must follow Seen's field order; a reordered
// field list would pair values with the wrong fields.
Seen Look(const Program& p) {
    return {p.settings.RightHandVoices, p.settings.LeftHandVoices, p.settings.TimeUnitsPerBar,
            p.settings.SplitNoteText,   p.form.Text2.Text(),        p.form.Label4.Text(),
            p.form.Label5.Text(),       p.form.Label6.Text(),       p.settings.NoteDivisor,
            p.live.SplitNote.load(),    p.live.TwoHands.load(),     p.form.Option1.Value(),
            p.form.Option2.Value(),     p.settings.PlayAllNotes,    p.score.SlotCount[kRightHand],
            p.score.SlotCount[kLeftHand]};
}

struct CancelCase {
    const char* name;
    bool twoHandsFirst;                       // the piece is played with hands 1 and 2 before
    std::vector<std::optional<std::string>> answers;  // std::nullopt: the box is cancelled
    // The click that is run once the answers are queued.
    std::function<void(Program&)> command;
};
// Lets gtest print a failing case by its name instead of dumping the struct.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelledPrompt : public ::testing::TestWithParam<CancelCase> {
protected:
    // Handlers are wired before each case so that PerformClick reaches the commands.
    void SetUp() override { WireHandlers(t.p); }
    TempFolder folder;
    TestProgram t;
};

TEST_P(CancelledPrompt, ChangesNothing) {
    const CancelCase& c = GetParam();
    // Every case starts from the same two-voice piece, so an answer like 7 names a voice the piece
    // does not have.
    test::OpenMidiXmlPiece(t, folder.Write("piece.midxml", test::kTwoVoicesMidiXml));
    if (c.twoHandsFirst) {
        // The two answers fill the right- and left-hand questions of Option2, so two-hands play is
        // on before the cancelled command runs.
        t.ui.inputAnswers = {"1", "2"};
        t.p.form.Option2.PerformClick();
        ASSERT_TRUE(t.p.live.TwoHands.load());
    }
    // Values unlike the defaults are set before the snapshot, so a command that reset them or
    // appended to the report would be seen. Earlier messages are dropped so that only this
    // command's messages are checked.
    t.p.settings.TimeUnitsPerBar = "3";
    t.p.form.Text2.SetText("Title: earlier report\r\n");
    t.p.form.Label4.SetText("Midi File: piece.midxml");
    t.ui.messages.clear();
    const Seen before = Look(t.p);
    t.ui.inputAnswers.assign(c.answers.begin(), c.answers.end());
    c.command(t.p);
    // Every queued answer was consumed, so the command asked at least as many questions as the
    // case lists, for example two for TwoHandsLeftHand.
    EXPECT_TRUE(t.ui.inputAnswers.empty()) << "every question was asked";
    EXPECT_TRUE(Look(t.p) == before);
    // Repeats two fields of the comparison with EXPECT_EQ so that a failure prints their values,
    // which EXPECT_TRUE on == does not.
    EXPECT_EQ(t.p.settings.RightHandVoices, before.right);
    EXPECT_EQ(t.p.form.Text2.Text(), before.text2);
    // Only the refused answer 7 of TwoHandsAfterARefusedVoice should produce a message; any other
    // message fails the case.
    for (const std::string& message : t.ui.messages)
        EXPECT_NE(message.find("does not exist"), std::string::npos)
            << "only the refusal of a voice beyond the piece's is told: " << message;
}

// The last argument names each instance after its case, so the case name ends each generated test
// name.
INSTANTIATE_TEST_SUITE_P(
    HandAndOptionQuestions, CancelledPrompt,
    ::testing::Values(
        CancelCase{"MinimumNote", false, {std::nullopt}, [](Program& p) { p.form.NotaMinima.PerformClick(); }},
        CancelCase{"MinimumNoteWithTwoHands", true, {std::nullopt},
                   [](Program& p) { p.form.NotaMinima.PerformClick(); }},
        CancelCase{"TimeSignature", true, {std::nullopt}, [](Program& p) { p.form.TimeSignature.PerformClick(); }},
        CancelCase{"SplitNote", false, {std::nullopt}, [](Program& p) { p.form.Note_Split.PerformClick(); }},
        CancelCase{"SplitNoteEmptyWithOk", false, {""}, [](Program& p) { p.form.Note_Split.PerformClick(); }},
        CancelCase{"TwoHandsRightHand", false, {std::nullopt}, [](Program& p) { p.form.Option2.PerformClick(); }},
        CancelCase{"TwoHandsLeftHand", false, {"2", std::nullopt},
                   [](Program& p) { p.form.Option2.PerformClick(); }},
        CancelCase{"TwoHandsAfterARefusedVoice", false, {"7", std::nullopt},
                   [](Program& p) { p.form.Option2.PerformClick(); }},
        CancelCase{"ChangeInAllVoices", false, {"1", std::nullopt},
                   [](Program& p) { p.form.Command8.PerformClick(); }},
        CancelCase{"ChangeInTwoHands", true, {std::nullopt}, [](Program& p) { p.form.Command8.PerformClick(); }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Unlike CancelledPrompt, the piece is opened in SetUp, because every test here needs it before
// answering.
class MeantAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        WireHandlers(t.p);
        test::OpenMidiXmlPiece(t, folder.Write("piece.midxml", test::kTwoVoicesMidiXml));
        t.ui.messages.clear();
    }
    TempFolder folder;
    TestProgram t;
};

TEST_F(MeantAnswers, AnEmptyMinimumNoteGivenWithOkIsTheDefaultAndReadsThePieceOnANewLine) {
    // 16 is set first so that a value of 64 afterwards can only come from the empty answer.
    t.p.settings.NoteDivisor = 16;
    t.ui.inputAnswers = {""};
    t.p.form.NotaMinima.PerformClick();
    EXPECT_EQ(t.p.settings.NoteDivisor, 64);
    const std::string& report = t.p.form.Text2.Text();
    // rfind with position 0 tests a prefix: the report must begin with the value line.
    ASSERT_EQ(report.rfind("Value-NoteDivisor= 64\r\n", 0), 0u) << report;
    EXPECT_GT(report.size(), std::string("Value-NoteDivisor= 64\r\n").size()) << "the reading's report follows";
}

// Unlike a cancelled TimeSignature question, which keeps the earlier "3", an empty answer given
// with OK replaces it.
TEST_F(MeantAnswers, AnEmptyTimeSignatureGivenWithOkStoresEmptyText) {
    t.ui.inputAnswers = {""};
    t.p.form.TimeSignature.PerformClick();
    EXPECT_EQ(t.p.settings.TimeUnitsPerBar, "");
}

TEST_F(MeantAnswers, ReportsAddedAfterAnOpenLineStartOnALineOfTheirOwn) {
    t.p.form.Text2.SetText("Value-NoteDivisor= 64");
    mapShowItem_Click(t.p);
    // A report with no trailing line break gets "\r\n" inserted before the map report.
    EXPECT_EQ(t.p.form.Text2.Text().rfind("Value-NoteDivisor= 64\r\nBegin map", 0), 0u) << t.p.form.Text2.Text();
    // A box emptied to a blank by an open command takes the next report on its line, as always.
    t.p.form.Text2.SetText(" ");
    mapShowItem_Click(t.p);
    EXPECT_EQ(t.p.form.Text2.Text().rfind(" Begin map", 0), 0u) << t.p.form.Text2.Text();
}

// Accepts plain numbers, whole or decimal, from 0 to 127, and note names in either letter case
// with a sharp or flat, where C-1 is 0 and G9 is 127.
TEST(SplitNoteFromAnswer, ReadsNumbersAndNamesWithMiddleCAsC4) {
    struct Case {
        const char* answer;
        std::optional<double> note;
    };
    // Names past either end, as G#9 (128) and Cb-1 (-1), are refused like numbers outside 0..127.
    // So are H, a missing octave, E44, the x sign, trailing text, a lone dot and the empty answer.
    const Case cases[] = {
        {"64", 64},          {" 60 ", 60},      {"59.5", 59.5},    {"0", 0},        {"127", 127},
        {"E4", 64},          {"e4", 64},        {"C4", 60},        {"F#3", 54},     {"Bb2", 46},
        {"bb2", 46},         {"B3", 59},        {"Cb4", 59},       {"B#3", 60},     {"C-1", 0},
        {"G9", 127},         {"G#9", std::nullopt}, {"Cb-1", std::nullopt}, {"128", std::nullopt},
        {"-1", std::nullopt}, {"H4", std::nullopt}, {"E", std::nullopt},    {"E44", std::nullopt},
        {"64abc", std::nullopt}, {"E4 F4", std::nullopt}, {"Ex4", std::nullopt}, {"6.", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitNoteFromAnswer(c.answer), c.note) << "'" << c.answer << "'";
}

TEST_F(MeantAnswers, ASplitNoteNameIsStoredAsItsNumberAndOtherTextIsRefusedWithWhatIsAccepted) {
    // Three answers for three clicks: a name, a name followed by other text, and another name.
    t.ui.inputAnswers = {"F#3", "E4 please", "Bb2"};
    Note_Split_Click(t.p);
    // The name is stored as its number text, not as it was written.
    EXPECT_EQ(t.p.settings.SplitNoteText, "54");
    EXPECT_EQ(t.p.live.SplitNote.load(), 54);
    Note_Split_Click(t.p);
    // The refused answer yields exactly one message, the text of accepted forms, and leaves the
    // stored text unchanged.
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>{kSplitNoteAccepted}));
    EXPECT_NE(std::string(kSplitNoteAccepted).find("C4"), std::string::npos) << "the octave numbering is told";
    EXPECT_EQ(t.p.settings.SplitNoteText, "54");
    Note_Split_Click(t.p);
    EXPECT_EQ(t.p.live.SplitNote.load(), 46);
    // The third prompt shows the stored 54 with its name, so the refused answer did not reach the
    // prompt either.
    EXPECT_EQ(t.ui.prompts.back(),
              "Enter Split-Note number (when playing with two hands)\r\nC4=60, C#4=61, D4=62,...etc\r\n"
              "Actual Split-Note number= 54 (F#3)");
}

}  // namespace
}  // namespace tap
