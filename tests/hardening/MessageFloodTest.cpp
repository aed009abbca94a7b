// A text raised many times by one command is shown once, with how often and what it did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MidiXmlPiece.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "commands/GatheredMessages.h"
#include "commands/ImportOptionCommands.h"
#include "commands/OpenMidiCommands.h"
#include "import/midixml/MidiSlotBuilder.h"

namespace tap::test {
namespace {

TEST(GatherMessages, EachTextOnceInOrderOfFirstAppearanceWithItsCountAndMeaning) {
    const std::string voices = kTooManyVoicesMessage;
    const std::string room = kNoRoomMessage;
    const struct {
        const char* why;
        std::vector<std::string> raised;
        std::vector<std::string> shown;
    } cases[] = {
        {"nothing", {}, {}},
        {"a text raised once is shown as raised", {voices}, {voices}},
        {"repeats of known texts say what they did",
         {voices, room, voices, voices, room},
         {voices + " (3 times: notes of voices above 89 play as voice 89)",
          room + " (2 times: those notes of split chords are left out)"}},
        {"an unknown text only gets its count", {"x", "y", "x"}, {"x (2 times)", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(GatherMessages(c.raised), c.shown);
    }
}

TEST(GatherMessages, AnEnglishWindowGetsTheCatalanTextsInEnglishWithTheirMeaning) {
    const std::string voices = kTooManyVoicesMessage;
    EXPECT_EQ(GatherMessages({voices, "x", voices}, MessageLanguage::English),
              (std::vector<std::string>{
                  "More than 89 voices: the voices above 89 join voice 89 (2 times: notes of voices above 89 play as "
                  "voice 89)",
                  "x"}));
    EXPECT_EQ(GatherMessages({kNoRoomMessage}, MessageLanguage::English),
              (std::vector<std::string>{"No room for this note: use a smaller minimum note value"}));
}

TEST(GatherMessages, TheLanguageFollowsTheMessageLocaleAndCKeepsTheTextsAsRaised) {
    const struct {
        const char* all;
        const char* lang;
        MessageLanguage expected;
    } cases[] = {
        {"", "", MessageLanguage::AsRaised},
        {"", "C", MessageLanguage::AsRaised},
        {"", "C.UTF-8", MessageLanguage::AsRaised},
        {"", "POSIX", MessageLanguage::AsRaised},
        {"", "ca_ES.UTF-8", MessageLanguage::AsRaised},
        {"", "en_GB.UTF-8", MessageLanguage::English},
        {"C", "en_GB.UTF-8", MessageLanguage::AsRaised},
        {"de_DE.UTF-8", "C", MessageLanguage::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.all) + " / " + c.lang);
        ScopedEnvironment environment;
        environment.Set("LC_ALL", c.all);
        environment.Unset("LC_MESSAGES");
        environment.Set("LANG", c.lang);
        EXPECT_EQ(PlayersLanguage(), c.expected);
    }
}

// Chords of three notes a tick apart: "Playing all notes" spreads each chord over the ticks
// after it, where the next chord already stands, once for every note that finds no room.
TEST(GatherMessages, PlayingAllNotesOfCrowdedChordsRaisesOneBoxForAllNotesWithoutRoom) {
    ScopedEnvironment environment;
    environment.Set("LC_ALL", "C");
    TempFolder folder;
    TrackText track;
    track.TimeSignature(4, 2);
    for (int chord = 0; chord < 100; ++chord) track.On(chord == 0 ? 0 : 1, 60).On(0, 64).On(0, 67);
    track.Off(96, 60).Off(0, 64).Off(0, 67);
    const std::string piece = folder.Write("crowd.midxml", MidiXmlText(96, {track}));
    TestProgram t;
    t.p.settings.PlayAllNotes = true;
    ASSERT_TRUE(OpenMidiXmlFile(t.p, piece));
    std::size_t boxes = 0;
    for (const std::string& message : t.ui.messages) {
        if (message.rfind(kNoRoomMessage, 0) != 0) continue;
        ++boxes;
        EXPECT_NE(message.find(" times: those notes of split chords are left out)"), std::string::npos) << message;
    }
    EXPECT_EQ(boxes, 1u) << ::testing::PrintToString(t.ui.messages);
}

}  // namespace
}  // namespace tap::test
