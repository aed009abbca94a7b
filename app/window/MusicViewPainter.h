#pragma once
// Paints the music view: the status lines, the keyboard with each hand's next chord and the
// sounding notes, the roll of the coming chords. Used by the window and by the command-line
// tool's pictures, so both show the same thing.
#include <QFont>
#include <QHash>
#include <QRect>
#include <QRectF>
#include <QStaticText>
#include <QStringList>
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

// The roll keeps at least kFewestRollPixels at every size: the keyboard shrinks for it, down to
// kFewestKeyboardPixels, below which the keyboard is left out (its height 0).
inline constexpr double kFewestRollPixels = 52;
inline constexpr double kFewestKeyboardPixels = 20;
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

// A chord's note names (lowest first) as the lines of a roll cell of the given width holding
// fitting lines: highest on top, as on a staff; names share a line where they fit, and the last
// line says how many names it leaves out ("+2") when they do not all fit.
QStringList RollNameLines(const std::vector<std::string>& names, double width, int fitting, const QFont& font,
                          TextCache& texts);

// One row of the status text as painted: a status line, or a piece of one broken at a blank where
// the whole would not fit, so no line is ever cut. line: the status line it comes from.
struct StatusRow {
    QString text;
    int line = 0;
};
inline constexpr double kStatusRowHeight = 16;
QFont StatusFont(const QFont& base);
std::vector<StatusRow> WrapStatus(const std::vector<std::string>& status, const QFont& font, double width);
// The rows from the top of area; the hands' lines (0 and 1) in their colours, the program's own
// for the hand it plays (programHand, -1 for none).
void PaintStatusRows(QPainter& painter, const QRectF& area, const std::vector<StatusRow>& rows, int programHand);

void PaintMusicView(QPainter& painter, const QRectF& area, const MusicView& view,
                    const std::vector<std::string>& status, TextCache& texts);

}  // namespace tap
