#pragma once
// Paints the staff view: the grand-staff systems of the page with clefs, key and time
// signatures, bar lines and numbers, the note heads with their signs, ledger lines and length
// bars, each hand's next chord framed in its colour, played notes dimmed, sounding notes marked,
// the cursor lines of a passage the program plays. Used by the window and by the command-line
// tool's pictures; everything it places comes from view/StaffPage, so the description and the
// picture agree. The glyphs are drawn with paths: no font of music signs is needed.
#include <QImage>
#include <QRectF>
#include <array>

#include <vector>

#include "app/window/MusicViewPainter.h"
#include "view/StaffFollow.h"
#include "view/StaffPage.h"
#include "view/StaffState.h"

class QPainter;

namespace tap {

// The page's area inside the view's rectangle.
StaffArea StaffAreaOf(const QRectF& area);

// Kept by the caller from frame to frame: the page's staves, clefs, signatures, bar lines and
// ledger lines painted once per page, and each kind of note head and sign as a small picture,
// so a frame paints little more than the heads.
class StaffPictures {
public:
    struct PageKey {
        const StaffPiece* piece = nullptr;
        std::size_t bars = 0;
        int startBar = -1;
        double space = 0, left = 0, top = 0, right = 0, bottom = 0;
        double pixelRatio = 1;  // device pixels per pixel: the pictures are made at the screen's
        bool operator==(const PageKey&) const = default;
    };
    PageKey pageKey;
    QImage page;                  // from (left, top) of the page's systems
    double headSpace = 0;
    double headPixelRatio = 0;
    // By colour (HeadState order, then the left hand's next, then the program's sounding) and hollow.
    static constexpr int kColours = 6;
    std::array<QImage, 2 * kColours> heads;
    std::array<QImage, 5 * kColours> signs;  // by alteration (-2..2) and colour
};

void PaintStaffView(QPainter& painter, const StaffPiece& piece, const StaffPage& page, const StaffMoment& moment,
                    StaffPictures& pictures);

// The label of the program's cursor in accompaniment, by hand.
inline constexpr const char* kProgramHandLabel[2] = {"R: the program", "L: the program"};

// What the staff view says with no piece open.
inline constexpr const char* kNoPieceText =
    "No piece is open. To open one: File, then Open Midi File, Open MidiXML File or Open MusicXML File.";

// The staff view in a part of the window: the status rows on top, the page below them.
StaffArea StaffPageArea(const QRectF& area, std::size_t statusRows);
void PaintStaffScreen(QPainter& painter, const QRectF& area, const StaffView& view, const std::vector<StatusRow>& rows,
                      StaffPictures& pictures);

}  // namespace tap
