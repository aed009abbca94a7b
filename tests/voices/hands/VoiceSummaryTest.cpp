/*
 * Checks the voice summary that heads the hand questions. After a piece is opened, Option2 asks
 * which voices go to each hand; Command8 then asks two more questions. Each Command8 question
 * begins with every voice of the piece, giving its name, its note count and its lowest and highest
 * pitch. A piece with more than sixteen voices lists sixteen and counts the rest on one line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MidiXmlPiece.h"
#include "PieceFixtures.h"
#include "commands/HandCommands.h"
#include "commands/WindowCommands.h"

namespace tap {
namespace {

// A named conductor track without notes, then two named tracks: one sets a program, one names
// its instrument.
const char* const kNamedTracksMidiXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<MidiFile Format="1" TrackCount="3" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="TrackName" Data="03 04 53 6F 6E 67">Song</Event>
    <Event DeltaTimeTicks="0" Type="TimeSignature" Data="58 04 04 02 18 08"/>
  </TrackChunk>
  <TrackChunk Number="2">
    <Event DeltaTimeTicks="0" Type="TrackName" Data="03 05 52 69 67 68 74">Right</Event>
    <Event DeltaTimeTicks="0" Type="ProgramChange" Channel="1" Data="00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="40 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOn" Channel="1" Data="40 00"/>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3C 40"/>
    <Event DeltaTimeTicks="480" Type="NoteOn" Channel="1" Data="3C 00"/>
  </TrackChunk>
  <TrackChunk Number="3">
    <Event DeltaTimeTicks="0" Type="TrackName" Data="03 04 4C 65 66 74">Left</Event>
    <Event DeltaTimeTicks="0" Type="InstrumentName" Data="04 04 42 61 73 73">Bass</Event>
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="2" Data="30 40"/>
    <Event DeltaTimeTicks="960" Type="NoteOn" Channel="2" Data="30 00"/>
  </TrackChunk>
</MidiFile>
)";

// One case: the piece text, the file name it is written under (its extension picks the open
// helper), and the expected start of each question.
struct SummaryCase {
    const char* name;
    const char* piece;
    const char* file;
    std::vector<std::string> hands;  // answers to the first questions, before "Change"
    std::string voices;              // how the questions of "Change" begin
};

class VoiceSummary : public ::testing::TestWithParam<SummaryCase> {};

// The listing tells every voice of the piece, also those the hands chosen before left out.
TEST_P(VoiceSummary, HandQuestionsBeginWithEveryVoiceOfThePiece) {
    const SummaryCase& c = GetParam();
    test::TempFolder folder;
    test::TestProgram t;
    WireHandlers(t.p);
    // The file's extension decides whether the MusicXML or the MidiXML open helper reads it.
    const std::string path = folder.Write(c.file, c.piece);
    if (std::string(c.file).ends_with(".xml"))
        test::OpenMusicXmlPiece(t, path);
    else
        test::OpenMidiXmlPiece(t, path);
    // These answers are consumed by the questions Option2 asks.
    for (const std::string& answer : c.hands) t.ui.inputAnswers.push_back(answer);
    t.p.form.Option2.PerformClick();
    // Prompts from Option2 are dropped, so only the questions Command8 asks are counted.
    t.ui.prompts.clear();
    // Answers to Command8's right-hand and left-hand questions.
    t.ui.inputAnswers.push_back("1");
    t.ui.inputAnswers.push_back("2");
    t.p.form.Command8.PerformClick();
    // Exactly two questions are asked; each starts with the full voice list and then names its own
    // hand.
    ASSERT_EQ(t.ui.prompts.size(), 2u);
    for (const std::string& prompt : t.ui.prompts) EXPECT_EQ(prompt.substr(0, c.voices.size()), c.voices);
    EXPECT_NE(t.ui.prompts[0].find("Right hand: Voice"), std::string::npos);
    EXPECT_NE(t.ui.prompts[1].find("Left hand: Voice"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, VoiceSummary,
    ::testing::Values(
        SummaryCase{"TrackNamesAndInstruments", kNamedTracksMidiXml, "named.midxml", {"1", "0"},
                    "Voices of the piece:\r\nVoice 1: Right (program 1), 2 notes, Cn4-En4\r\n"
                    "Voice 2: Left (Bass), 1 note, Cn3-Cn3\r\n"},
        SummaryCase{"VoicesOfAMusicXmlPart", test::kTwoVoicesMusicXml, "two.xml", {"0", "2"},
                    "Voices of the piece:\r\nVoice 1: Piano, 2 notes, Cn5-Dn5\r\nVoice 2: Piano, 1 note, Cn3-Cn3\r\n"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(VoiceSummaryOfManyVoices, ListsSixteenVoicesAndCountsTheRest) {
    test::TempFolder folder;
    test::TestProgram t;
    WireHandlers(t.p);
    // Seventeen tracks, each with one note of its own pitch counting up from 40, so the piece has
    // one voice more than the summary lists.
    std::vector<test::TrackText> tracks(17);
    for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i].On(0, 40 + static_cast<int>(i)).Off(480, 40 + static_cast<int>(i));
    test::OpenMidiXmlPiece(t, folder.Write("many.midxml", test::MidiXmlText(480, tracks)));
    t.ui.inputAnswers.push_back("1");
    t.ui.inputAnswers.push_back("2");
    t.p.form.Option2.PerformClick();
    ASSERT_FALSE(t.ui.prompts.empty());
    const std::string& prompt = t.ui.prompts[0];
    // Voice 16 is the last listed, then one line counts the remaining voice and points to VoiceMap
    // and Show Voices, and the right-hand question follows directly.
    EXPECT_NE(prompt.find("\r\nVoice 16: 1 note, Gn3-Gn3\r\n... and 1 more voices (VoiceMap, Show Voices)\r\nRight hand:"),
              std::string::npos)
        << prompt;
    // Voice 17 gets no line of its own.
    EXPECT_EQ(prompt.find("Voice 17:"), std::string::npos);
}

}  // namespace
}  // namespace tap
