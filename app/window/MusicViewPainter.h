#pragma once
// Paints the music view: the status lines, the keyboard with each hand's next chord and the
// sounding notes, the roll of the coming chords. Used by the window and by the command-line
// tool's pictures, so both show the same thing.
#include <QFont>
#include <QHash>
#include <QRect>
#include <QRectF>
#include <QStaticText>
#include <string>
#include <vector>

#include "view/MusicView.h"

class QPainter;

namespace tap {

// Where the parts of the view go inside the area it is given.
struct MusicViewLayout {
    QRectF status;
    QRectF keyboard;  // the keys themselves; the split marker sits in the strip above
    QRectF roll;
};

MusicViewLayout LayOutMusicView(const QRectF& area, const MusicView& view, int statusLines);

// The rectangle of one key on the keyboard (black keys are shorter).
QRectF KeyRect(const MusicViewLayout& layout, const MusicView& view, int note);

// The band across a key that marks it as sounding now: on a white key just below the black
// keys' ends, where nothing covers it; on a black key at its top.
QRectF SoundingBand(const MusicViewLayout& layout, const MusicView& view, int note);

// The cell of one chord column of a hand's lane in the roll.
QRectF RollCell(const MusicViewLayout& layout, const MusicView& view, int hand, int column);

// Where the split marker's arrow points from, above the keys; only in two-hands mode.
QPointF SplitMarkerPoint(const MusicViewLayout& layout, const MusicView& view);

// Laid-out texts kept from frame to frame: shaping a text costs more than painting the whole
// keyboard, and the roll shows the same few note names over and over.
class TextCache {
public:
    const QStaticText& Get(const QString& text, const QFont& font);

private:
    QHash<QString, QStaticText> texts_;  // by font and text
};

void PaintMusicView(QPainter& painter, const QRectF& area, const MusicView& view,
                    const std::vector<std::string>& status, TextCache& texts);

}  // namespace tap
