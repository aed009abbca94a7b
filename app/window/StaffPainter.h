#pragma once
// Paints the staff view: the grand-staff systems of the page with clefs, key and time
// signatures, bar lines and numbers, the note heads with their signs, ledger lines and length
// bars, each hand's next chord framed in its colour, played notes dimmed, sounding notes marked,
// the cursor lines of a passage the program plays. Used by the window and by the command-line
// tool's pictures; everything it places comes from view/StaffPage, so the description and the
// picture agree. The glyphs are drawn with paths: no font of music signs is needed.
#include <QRectF>

#include "view/StaffPage.h"
#include "view/StaffState.h"

class QPainter;

namespace tap {

// The page's area inside the view's rectangle.
StaffArea StaffAreaOf(const QRectF& area);

void PaintStaffView(QPainter& painter, const StaffPiece& piece, const StaffPage& page, const StaffMoment& moment);

}  // namespace tap
