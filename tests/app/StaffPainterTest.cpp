// The staff view as painted offscreen: the colours and shapes at the places the page gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>

#include "app/window/StaffPainter.h"
#include "score/ScoreDump.h"
#include "view/MusicView.h"

namespace tap {
namespace {

// Right hand: C5 a half note, D5 and E5 crotchets; left hand: C3 a whole note. 4/4 at 120.
constexpr std::string_view kPiece = R"(LastBar 1
VoiceCount 2
SlotCount 0 3
SlotCount 1 1
Bar 0 0 1 1
Bar 0 1 1 1
Bar 1 0 1 1
Bar 1 1 1 1
On 0 1 [Cn5-11]
Off 0 1 [Cn5]
On 0 2 [Dn5-11]
Off 0 2 [Dn5]
On 0 3 [En5-11]
Off 0 3 [En5]
On 1 1 [Cn3-12]
Off 1 1 [Cn3]
)";

// The fixture reads kPiece, gives it slot times and bar marks, then builds one StaffPiece and lays
// it out on one StaffPage before each test; Paint and At both read that same piece and page, so a
// test's pixels and the places it checks always agree.
class StaffPainting : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ReadScoreDump(kPiece, score, error)) << error;
        // Times are indexed by slot, with index 0 unused. The right hand's slots 1 to 3 sound
        // 0–1000, 1000–1500 and 1500–2000 ms, which is a half note and two crotchets at 500 ms a
        // crotchet. The left hand's slot 1 sounds 0–2000 ms.
        times.on = {std::vector<double>{0, 0, 1000, 1500}, std::vector<double>{0, 0}};
        times.off = {std::vector<double>{0, 1000, 1500, 2000}, std::vector<double>{0, 2000}};
        // The whole piece is one 4/4 bar: at 500 ms a crotchet, four crotchets end at 2000 ms.
        marks.barMs = {0, 0, 2000};
        marks.meters = {{1, 4, 4}};
        piece = BuildStaffPiece(score, times, marks, true);
        // The page is laid out in an 800x300 area, the same logical size Paint gives its image, so
        // the page's coordinates are the image's pixels.
        page = LayOutStaffPage(piece, StaffAreaOf(QRectF(0, 0, 800, 300)), 0);
    }
    // The image is 800x300 logical pixels times pixelRatio. Setting the device pixel ratio lets
    // the painter draw in logical coordinates. programHand -1 is passed when no hand is given to
    // the program.
    QImage Paint(const Positions& at, int programHand = -1, double pixelRatio = 1) {
        QImage image(static_cast<int>(800 * pixelRatio), static_cast<int>(300 * pixelRatio), QImage::Format_RGB32);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintStaffView(painter, piece, page, MomentOf(piece, at, {-1, -1}, {}, programHand), pictures);
        return image;
    }
    // Reads the pixel under the centre of a chord's first head in the first system, with
    // coordinates rounded to the nearest pixel. It takes the page's logical coordinates as image
    // pixels, so it matches only images painted at pixelRatio 1.
    QColor At(const QImage& image, int hand, int slot) const {
        const StaffChord& chord = *piece.ChordOf(hand, slot);
        const StaffHead& head = piece.heads[static_cast<std::size_t>(chord.firstHead)];
        const StaffSystem& system = page.systems.front();
        return image.pixelColor(static_cast<int>(std::lround(page.XOfHead(piece, system, chord, head))),
                                static_cast<int>(std::lround(page.YOfStep(system, head.staff, head.step))));
    }
    ScoreModel score;
    SlotTimes times;
    ScoreMarks marks;
    StaffPiece piece;
    StaffPage page;
    StaffPictures pictures;
};

// Adds the red, green and blue differences and accepts a sum below 60, which leaves room for
// antialiased edges. For example, (255,0,0) against (230,20,10) gives 25+20+10 = 55: near.
bool Near(const QColor& a, std::uint32_t rgb) {
    const QColor b = QColor::fromRgb(static_cast<QRgb>(rgb));
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
}
// HSL lightness runs 0 to 255, so "dark" means below 90.
bool Dark(const QColor& c) { return c.lightness() < 90; }

// With nothing played, C5's half-note head is hollow, so its centre stays light. Once the
// positions reach slot 1, D5 is the right hand's next chord and takes its colour, while E5 further
// ahead stays ink.
TEST_F(StaffPainting, NextChordsTakeTheirHandsColoursAndLaterHeadsAreInk) {
    const QImage image = Paint(Positions{});
    EXPECT_GT(At(image, kRightHand, 1).lightness(), 200) << "a half note's head is hollow";
    EXPECT_TRUE(Dark(At(image, kRightHand, 2))) << "a crotchet ahead is filled with ink";
    Positions moved;
    moved.on = {1, 0};
    moved.off = {1, 0};
    const QImage after = Paint(moved);
    EXPECT_TRUE(Near(At(after, kRightHand, 2), kRightHandColour)) << "the right hand's next chord";
    EXPECT_TRUE(Dark(At(after, kRightHand, 3))) << "ahead of it stays ink";
}

TEST_F(StaffPainting, SoundingNotesAreMarkedAndPlayedOnesDimmed) {
    Positions at;
    at.on = {2, 0};
    at.off = {1, 0};
    // Held keys are a bitset of 64 notes a word: MIDI note 74 (D5) lands in word 1, bit 74 − 64 =
    // 10.
    at.held[1] |= std::uint64_t{1} << (74 - 64);  // D5 held
    const QImage image = Paint(at);
    EXPECT_TRUE(Near(At(image, kRightHand, 2), kSoundingColour));
    EXPECT_TRUE(Near(At(image, kRightHand, 3), kRightHandColour));
    // With off moved to slot 2 and no key held, D5 has been played. It must be grey: lighter than
    // ink (not Dark) but darker than white paper (lightness under 230).
    at.off = {2, 0};
    at.held = {};
    const QImage released = Paint(at);
    const QColor played = At(released, kRightHand, 2);
    EXPECT_FALSE(Dark(played)) << "played heads are grey";
    EXPECT_LT(played.lightness(), 230);
}

// The hand the program plays sounds in the program's colour, with no key held by the player.
TEST_F(StaffPainting, TheProgramsSoundingNotesTakeItsColour) {
    // Given the right hand as the program's hand, the sounding D5 is drawn in the program's
    // colour. Without it, the same moment shows D5 as played. E5 gets no next-chord colour in the
    // program's hand.
    Positions at;
    at.on = {2, 0};
    at.off = {1, 0};
    EXPECT_TRUE(Near(At(Paint(at, kRightHand), kRightHand, 2), kProgramColour));
    EXPECT_FALSE(Near(At(Paint(at), kRightHand, 2), kProgramColour)) << "the player's hand, no key held: played";
    EXPECT_FALSE(Near(At(Paint(at, kRightHand), kRightHand, 3), kRightHandColour)) << "the program's hand has no next";
}

// At two device pixels to a pixel the clef, kept as a picture of the page, is drawn in device
// pixels: its edges are finer than a pixel, so some 2x2 blocks of device pixels are not of one
// colour (a picture made at one device pixel a pixel and enlarged has none).
TEST_F(StaffPainting, AtTwoDevicePixelsAPixelThePageStaysSharp) {
    const QImage image = Paint(Positions{}, -1, 2);
    const StaffSystem& system = page.systems.front();
    const double s = page.space;
    // The clef box starts 1.5 spaces left of ClefX and is doubled into device pixels, then rounded
    // down to an even number, so that each step of 2 starts one logical pixel's 2x2 block. For
    // example, 20.7 logical pixels gives 41, which becomes 40.
    const int left = static_cast<int>(2 * (page.ClefX(system) - 1.5 * s)) / 2 * 2;
    const int top = static_cast<int>(2 * (system.top - 3 * s)) / 2 * 2;
    int inked = 0, finer = 0;
    // The scan runs 9 spaces tall and 3 spaces wide, in steps of one logical pixel, starting 3
    // spaces above the system's top.
    for (int y = top; y < top + static_cast<int>(2 * 9 * s); y += 2)
        for (int x = left; x < left + static_cast<int>(2 * 3 * s); x += 2) {
            const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y), c = image.pixel(x, y + 1), d = image.pixel(x + 1, y + 1);
            // Blocks that are entirely white are not counted as inked.
            if (a == 0xffffffff && b == a && c == a && d == a) continue;
            ++inked;
            if (a != b || a != c || a != d) ++finer;
        }
    ASSERT_GT(inked, 20);
    // More than a quarter of the inked blocks must be mixed. Enlarging a picture made at one
    // device pixel a pixel would give none.
    EXPECT_GT(finer * 4, inked) << finer << " of " << inked << " inked blocks finer than a pixel";
}

TEST_F(StaffPainting, StaffLinesRunAcrossTheSystem) {
    const QImage image = Paint(Positions{});
    const StaffSystem& system = page.systems.front();
    // The column is taken midway between the system's first and last bar lines.
    const int x = static_cast<int>((system.barX.front() + system.barX.back()) / 2) + 3;
    for (int line = 0; line < 5; ++line)
        EXPECT_LT(image.pixelColor(x, static_cast<int>(std::lround(system.top + line * page.space))).lightness(), 200)
            << "treble line " << line;
    EXPECT_GT(image.pixelColor(x, static_cast<int>(std::lround(system.top + 0.5 * page.space))).lightness(), 200)
        << "a space between lines stays white";
}

}  // namespace
}  // namespace tap
