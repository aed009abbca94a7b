// Numbers a MusicXML file gives: each is read whole, with what XML allows around it, or told once
// by name and not used. One small score, one field changed per case.
#include <gtest/gtest.h>

#include <string>

#include "MusicXmlPiece.h"
#include "import/musicxml/MusicXmlReader.h"

namespace tap {
namespace {

using test::Note;

// C flat 4 then D4, crotchets in 4/4 at two divisions a crotchet, in a key of no sharps, at 90 a
// minute, in a part that sounds as written.
std::string TwoNotes() {
    const std::string attributes =
        "      <attributes>\n        <divisions>2</divisions>\n        <key>\n          <fifths>0</fifths>\n"
        "          </key>\n        <time>\n          <beats>4</beats>\n          <beat-type>4</beat-type>\n"
        "          </time>\n        <transpose>\n          <chromatic>0</chromatic>\n          </transpose>\n"
        "        </attributes>\n";
    return test::Score(test::Part(
        "P1", test::Bar("<measure number=\"1\">", attributes + test::TempoMark("90") + Note("C", 4, 2, 1, false, "", -1) +
                                                      Note("D", 4, 2, 1))));
}

struct FieldCase {
    const char* name;
    const char* written;  // the field as TwoNotes writes it, first occurrence
    const char* changed;  // what the file writes instead
    const char* told;     // the report line; empty when the value is read
    int rightSlots;
    const char* firstSlot;  // the first press of the right hand
};

class FileNumbers : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FileNumbers, AreReadWholeOrToldByNameAndNotUsed) {
    const FieldCase& c = GetParam();
    std::string text = TwoNotes();
    const auto at = text.find(c.written);
    ASSERT_NE(at, std::string::npos) << c.written;
    text.replace(at, std::string(c.written).size(), c.changed);
    MusicXmlOptions options;
    const MusicXmlResult r = ReadMusicXml(test::SplitLines(text), options);

    if (*c.told == '\0') {
        EXPECT_EQ(r.report.find("is not used"), std::string::npos) << r.report;
    } else {
        EXPECT_NE(r.report.find(std::string(c.told) + "\r\n"), std::string::npos) << r.report;
    }
    EXPECT_EQ(r.score.SlotCount[kRightHand], c.rightSlots) << r.report;
    if (c.rightSlots > 0) {
        EXPECT_EQ(r.score.SlotNotesOn(kRightHand, 1), c.firstSlot);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileNumbers,
    ::testing::Values(
        FieldCase{"AsWritten", "<octave>4", "<octave>4", "", 2, "Cb4-11"},
        // What score editors write stays readable.
        FieldCase{"AlterWithAPoint", "<alter>-1<", "<alter>-1.0<", "", 2, "Cb4-11"},
        FieldCase{"OctaveWithSignAndBlanks", "<octave>4<", "<octave> +4 <", "", 2, "Cb4-11"},
        FieldCase{"DurationWithAPoint", "<duration>2<", "<duration>2.0<", "", 2, "Cb4-11"},
        FieldCase{"BeatsJoinedByPlus", "<beats>4<", "<beats>3+1<", "", 2, "Cb4-11"},
        FieldCase{"TempoWithAPoint", "tempo=\"90\"", "tempo=\"89.9998\"", "", 2, "Cb4-11"},
        // What no file means is told by name.
        FieldCase{"OctaveOf99", "<octave>4<", "<octave>99<", "Bar 1: <octave> \"99\" lies outside 0 to 9: the value is not used",
                  1, "Dn4-11"},
        FieldCase{"OctaveBetweenTwo", "<octave>4<", "<octave>4.5<",
                  "Bar 1: <octave> \"4.5\" is not a whole number: the value is not used", 1, "Dn4-11"},
        FieldCase{"OctaveFollowedByLetters", "<octave>4<", "<octave>4x<",
                  "Bar 1: <octave> \"4x\" is not a number: the value is not used", 1, "Dn4-11"},
        FieldCase{"AlterOfALetter", "<alter>-1<", "<alter>x<", "Bar 1: <alter> \"x\" is not a number: the value is not used",
                  1, "Dn4-11"},
        FieldCase{"DivisionsOfZero", "<divisions>2<", "<divisions>0<",
                  "Bar 0: <divisions> \"0\" lies outside 1 to 32767: the value is not used", 0, ""},
        FieldCase{"BeatTypeOfALetter", "<beat-type>4<", "<beat-type>x<",
                  "Bar 1: <beat-type> \"x\" is not a number: the value is not used", 0, ""},
        FieldCase{"BeatsOfNothingJoined", "<beats>4<", "<beats>3+<",
                  "Bar 1: <beats> \"3+\" is not a number: the value is not used", 0, ""},
        // A voice that is no number is no voice: the note goes where a note without one goes.
        FieldCase{"VoiceBelowZero", "<voice>1<", "<voice>-5<",
                  "Bar 1: <voice> \"-5\" lies outside 0 to 32767: the value is not used", 1, "Dn4-11"},
        FieldCase{"TempoNotANumber", "tempo=\"90\"", "tempo=\"nan\"",
                  "Bar 1: tempo \"nan\" is not a number: the value is not used", 2, "Cb4-11"},
        FieldCase{"TempoBeyondEveryNumber", "tempo=\"90\"", "tempo=\"1e400\"",
                  "Bar 1: tempo \"1e400\" lies outside 0 to 1e+308: the value is not used", 2, "Cb4-11"},
        FieldCase{"KeyOfNinetyNineSharps", "<fifths>0<", "<fifths>99<",
                  "Bar 1: <fifths> \"99\" lies outside -7 to 7: the value is not used", 2, "Cb4-11"},
        FieldCase{"TranspositionBeyondEveryNumber", "<chromatic>0<", "<chromatic>1e400<",
                  "Bar 1: <chromatic> \"1e400\" lies outside -127 to 127: the value is not used", 2, "Cb4-11"},
        FieldCase{"DynamicsBelowSilence", "<note default-x", "<note dynamics=\"-5\" default-x",
                  "Bar 1: dynamics \"-5\" lies outside 0 to 1e+308: the value is not used", 2, "Cb4-11"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tap
