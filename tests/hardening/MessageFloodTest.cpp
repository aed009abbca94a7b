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
#include "language/Catalogue.h"

namespace tap::test {
namespace {

// Each case lists the texts a command raised and the lines expected back. Repeats fold onto the
// first appearance, in first-seen order: {voices, room, voices, voices, room} gives voices "3
// times" and then room "2 times". A known text also says what was done; an unknown one gets only
// its count.
TEST(GatherMessages, EachTextOnceInOrderOfFirstAppearanceWithItsCountAndMeaning) {
    const std::string voices = kTooManyVoicesMessage;
    const std::string room = kNoRoomMessage;
    const struct {
        // Label shown by SCOPED_TRACE when a case fails.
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
        // Failures inside the loop then name the case they came from.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(GatherMessages(c.raised), c.shown);
    }
}

TEST(GatherMessages, AnEnglishReaderGetsTheCatalanTextsInEnglishWithTheirMeaning) {
    const std::string voices = kTooManyVoicesMessage;
    const std::vector<std::string> gathered = GatherMessages({voices, "x", voices});
    // Stops here unless there are exactly two lines (voices and "x"), so the indexing below stays
    // in range.
    ASSERT_EQ(gathered.size(), 2u);
    EXPECT_EQ(InLanguage(gathered[0], CatalogueOf("en")),
              "More than 89 voices may bring problems (2 times: notes of voices above 89 play as voice 89)");
    // A catalogue for an empty language name leaves the gathered text as it was raised.
    EXPECT_EQ(InLanguage(gathered[0], CatalogueOf("")), gathered[0]) << "as raised without a catalogue";
    // A text raised once gets no count, so the English reading is just the translated text.
    EXPECT_EQ(InLanguage(GatherMessages({kNoRoomMessage})[0], CatalogueOf("en")),
              "There is no room for this note. Use a smaller minimum note value");
}

// Chords of three notes a tick apart: "Playing all notes" spreads each chord over the ticks
// after it, where the next chord already stands, once for every note that finds no room.
TEST(GatherMessages, PlayingAllNotesOfCrowdedChordsRaisesOneBoxForAllNotesWithoutRoom) {
    ScopedEnvironment environment;
    environment.Set("LC_ALL", "C");
    TempFolder folder;
    TrackText track;
    track.TimeSignature(4, 2);
    // The first chord is at tick 0 and each later chord starts one tick after the one before.
    // Notes 60, 64 and 67 sound together, giving 100 chords over ticks 0 to 99.
    for (int chord = 0; chord < 100; ++chord) track.On(chord == 0 ? 0 : 1, 60).On(0, 64).On(0, 67);
    // All three notes end 96 ticks after the last chord starts.
    track.Off(96, 60).Off(0, 64).Off(0, 67);
    const std::string piece = folder.Write("crowd.midxml", MidiXmlText(96, {track}));
    TestProgram t;
    t.p.settings.PlayAllNotes = true;
    ASSERT_TRUE(OpenMidiXmlFile(t.p, piece));
    std::size_t boxes = 0;
    for (const std::string& message : t.ui.messages) {
        // rfind with position 0 tests for a prefix, so only messages that begin with the no-room
        // text are counted.
        if (message.rfind(kNoRoomMessage, 0) != 0) continue;
        ++boxes;
        // The box that is shown must carry a count of the notes that were left out.
        EXPECT_NE(message.find(" times: those notes of split chords are left out)"), std::string::npos) << message;
    }
    // Exactly one box, however many notes found no room. On failure, every message is printed.
    EXPECT_EQ(boxes, 1u) << ::testing::PrintToString(t.ui.messages);
}

}  // namespace
}  // namespace tap::test
