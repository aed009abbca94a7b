/*
 * Checks the text the voice listing builds from a score and what Show Voices appends to the report
 * box. Each voice gets one block, headed by a separator and its number, with its chords grouped
 * under bar labels. A closing separator ends the whole listing.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestProgram.h"
#include "commands/MapMenu.h"
#include "ScoreDumps.h"
#include "voices/VoiceListing.h"

namespace tap {
namespace {

// Builds the expected block for one voice: separator, voice number, separator again, then that
// voice's listing line, all with CRLF line ends.
std::string Block(int voice, const std::string& line) {
    return "\r\n==============\r\nVoice: " + std::to_string(voice) + "\r\n==============\r\n" + line;
}
// The separator that ends the listing after the last voice block.
const std::string kClosing = "\r\n==============\r\n";

// Bar 1 holds a two-voice chord and a single note, bar 2 a two-voice chord; voice 3 is silent.
const char* const kTwoBars = R"(LastBar 2
VoiceCount 3
SlotCount 0 3
Bar 0 0 1 1
Bar 0 0 2 3
On 0 1 [Cn4En4Dn3-11-11-12]
On 0 2 [Gn4-11]
On 0 3 [An4Bn3-11-12]
)";

TEST(VoiceListing, ListsEachVoiceBarByBarWithItsOwnLabels) {
    const ScoreModel score = test::ScoreFromDump(kTwoBars);
    // Voice 1 takes Cn4En4 and Gn4 in bar 1 and voice 2 takes Dn3, so each voice has its own bar
    // labels. Voice 3 has no notes and gets a block with an empty line.
    EXPECT_EQ(VoiceListingText(score), Block(1, "[[Bar 1=Cn4En4,Gn4,]]    [[Bar 2=An4,") +
                                           Block(2, "[[Bar 1=Dn3,]]    [[Bar 2=Bn3,") + Block(3, "") +
                                           kClosing);
}

TEST(VoiceListing, AVoiceStartingAfterSlotOneOpensWithTheContinuingPrefix) {
    const ScoreModel score = test::ScoreFromDump(R"(LastBar 1
VoiceCount 2
SlotCount 0 2
Bar 0 0 1 1
On 0 1 [Cn4-11]
On 0 2 [Dn4-12]
)");
    // Voice 2 has nothing at slot 1, so its line opens with the "]]    " that closes a bar before
    // its first label.
    EXPECT_EQ(VoiceListingText(score), Block(1, "[[Bar 1=Cn4,") + Block(2, "]]    [[Bar 1=Dn4,") + kClosing);
}

TEST(VoiceListing, BarsWithoutRightHandSlotsGiveTheirLabelToTheNextBar) {
    // Bars 2 and 3 both begin at slot 2: the right hand has nothing in bar 2. Bars 1 and 2 of a
    // piece whose right hand starts late both begin at slot 1.
    const ScoreModel score = test::ScoreFromDump(R"(LastBar 4
VoiceCount 1
SlotCount 0 3
Bar 0 0 1 1
Bar 0 0 2 1
Bar 0 0 3 2
Bar 0 0 4 2
On 0 1 [Cn4-11]
On 0 2 [Dn4-11]
On 0 3 [En4-11]
)");
    // Bars 1 and 2 both begin at slot 1 and bars 3 and 4 at slot 2. Each label names the last bar
    // that begins at that slot, so only Bar 2 and Bar 4 appear.
    EXPECT_EQ(VoiceListingText(score), Block(1, "[[Bar 2=Cn4,]]    [[Bar 4=Dn4,En4,") + kClosing);
}

TEST(VoiceListing, WithNoPieceOnlyTheClosingSeparatorIsAppended) {
    test::TestProgram t;
    t.p.form.Text2.SetText("earlier report");
    ShowVoices_Click(t.p);
    // With no score, only a line break and the closing separator are appended to the text already
    // in the box.
    EXPECT_EQ(t.p.form.Text2.Text(), "earlier report\r\n" + kClosing) << "on a line of its own";
}

TEST(VoiceListing, ListingWhilePlayingLeavesThePlayPositionsAlone) {
    test::TestProgram t;
    t.p.score = test::ScoreFromDump(kTwoBars);
    // Nonzero positions for both hands, so any reset by the listing would show.
    t.p.live.OnPosition = {2, 5};
    t.p.live.OffPosition = {1, 4};
    ShowVoices_Click(t.p);
    EXPECT_EQ(t.p.live.OnPosition, (std::array<int, 2>{2, 5}));
    EXPECT_EQ(t.p.live.OffPosition, (std::array<int, 2>{1, 4}));
    EXPECT_NE(t.p.form.Text2.Text().find("Voice: 2"), std::string::npos);
}

}  // namespace
}  // namespace tap
