/*
 * Paints the music view inside one rectangle. The status lines go on top, then a keyboard showing
 * each hand's next chord and the notes that sound, and below it a roll of bars holding each hand's
 * chords in two lanes. PaintMusicView wraps the status text first, because the number of wrapped
 * rows decides the layout, and only then paints status, keyboard and roll. KeyRect, SoundingBand,
 * RollCell and SplitMarkerPoint derive every place from the layout and the view, so painting and
 * callers agree on geometry. TextCache keeps shaped texts across frames, keyed by the font's size
 * and weight.
 */
#include "app/window/MusicViewPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/window/ShownText.h"

namespace tap {
namespace {

// QColor::fromRgb ignores the top byte, so rgb is read as 0xRRGGBB and the colour is opaque.
QColor Colour(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// Moves each channel percentWhite percent of the way to 255. For example, channel 100 at 88
// percent gives 100 + 155*88/100 = 236.
QColor Tint(std::uint32_t rgb, int percentWhite) {
    const QColor c = Colour(rgb);
    const auto mix = [&](int channel) { return channel + (255 - channel) * percentWhite / 100; };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

constexpr double kPad = 6;
constexpr double kSplitStrip = 14;  // above the keys: the split marker
constexpr double kNameRow = 13;     // below the keys, two rows of names
// Two rows of names plus 2 pixels, which is 28.
constexpr double kOctaveNames = 2 * kNameRow + 2;

constexpr double kHandColumn = 22;  // the roll's lane letters
constexpr double kHeader = 16;      // the roll's bar numbers

// laneTop is the top of the first lane, laneHeight the height of each of the two lanes, left the x
// where column 0 begins, and columnWidth one chord's width.
struct RollGeometry {
    double laneTop, laneHeight, left, columnWidth;
};

RollGeometry RollGeometryOf(const QRectF& area, const MusicView& view) {
    // Near the end of a piece few chords remain: they keep a readable width instead of
    // stretching across the whole roll.
    constexpr double kWidestColumn = 120;
    // The lanes share the height left below the header less 4 pixels. The columns share the width
    // beyond the letter column less 4, divided by at least one column: for example a 700-pixel
    // roll with 10 columns gives 67.4 per column.
    return {area.top() + kHeader, (area.height() - kHeader - 4) / 2, area.left() + kHandColumn,
            std::min(kWidestColumn, (area.width() - kHandColumn - 4) / std::max(1, view.rollColumns))};
}

QString HandLetter(int hand) { return InPersonsLanguage(hand == kRightHand ? "R" : "L"); }

// Fills a key: one colour per hand whose next chord holds it (both: right above, left below),
// the hand's letter near its foot, the sounding band across its top.
// Draws a text centred on x with its top at y, from the cache.
void DrawCentred(QPainter& painter, TextCache& texts, const QString& text, const QFont& font, double x, double top) {
    // The static text is prepared for this font, so the text's width is known before it is drawn.
    const QStaticText& shaped = texts.Get(text, font);
    painter.setFont(font);
    painter.drawStaticText(QPointF(x - shaped.size().width() / 2, top), shaped);
}

void PaintKey(QPainter& painter, const MusicViewLayout& layout, const MusicView& view, int note, const QFont& font,
              TextCache& texts) {
    // KeyColours gives the colours of the hands whose next chord holds this key.
    const QRectF key = KeyRect(layout, view, note);
    const bool black = IsBlackKey(note);
    const std::vector<std::uint32_t> colours = view.KeyColours(note);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    // No colour means the key keeps its plain white or black. Two colours split the key across its
    // middle, the first colour above. Any other count fills the key with the first colour.
    if (colours.empty()) {
        painter.setBrush(Colour(black ? kBlackKeyColour : kWhiteKeyColour));
        painter.drawRect(key);
    } else if (colours.size() == 2) {
        QRectF upper = key;
        upper.setBottom(key.center().y());
        QRectF lower = key;
        lower.setTop(key.center().y());
        painter.setBrush(Colour(colours[0]));
        painter.drawRect(upper);
        painter.setBrush(Colour(colours[1]));
        painter.drawRect(lower);
    } else {
        painter.setBrush(Colour(colours[0]));
        painter.drawRect(key);
    }
    // The band is drawn after the fill so it shows on top of any hand's colour.
    if (view.Sounding(note)) {
        const QRectF band = SoundingBand(layout, view, note);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colour(kSoundingColour));
        painter.drawRect(band);
    }
    // NextHandOf gives a negative value for none and 2 for both hands, which shows both letters,
    // right one first.
    const int hand = view.NextHandOf(note);
    if (hand >= 0) {
        painter.setPen(Qt::white);
        const QString letters = hand == 2 ? HandLetter(kRightHand) + HandLetter(kLeftHand) : HandLetter(hand);
        const double lineHeight = QFontMetricsF(font).height();
        // The letters end 3 pixels above the key's foot, one font line high.
        DrawCentred(painter, texts, letters, font, key.center().x(), key.bottom() - 3 - lineHeight);
    }
}

void PaintKeyboard(QPainter& painter, const MusicViewLayout& layout, const MusicView& view, TextCache& texts) {
    QFont font = painter.font();
    // The label font is 70 percent of the lowest key's width, kept between 7 and 13 pixels: for
    // example a width of 15 gives 10.
    const double whiteWidth = KeyRect(layout, view, view.keys.low).width();
    font.setPixelSize(static_cast<int>(std::clamp(whiteWidth * 0.7, 7.0, 13.0)));
    font.setBold(true);
    // White keys go first so that black keys, drawn in the second pass, lie over the white keys
    // they overlap.
    for (int note = view.keys.low; note <= view.keys.high; ++note)
        if (!IsBlackKey(note)) PaintKey(painter, layout, view, note, font, texts);
    for (int note = view.keys.low; note <= view.keys.high; ++note)
        if (IsBlackKey(note)) PaintKey(painter, layout, view, note, font, texts);

    // Under the keys: the notes of the next chords named as the staff and the status lines spell
    // them, in their hand's colour (a name that would touch the one before goes a row lower), and
    // the C of each octave where there is room, so the player finds the place on the instrument.
    QFont small = painter.font();
    small.setPixelSize(10);
    painter.setFont(small);
    // The boxes of names already drawn. place tries each allowed row in order, skips any row whose
    // box would overlap one of them, and draws nothing when every row is taken. Chord names are
    // placed before the octave C names, so a C gives way to them.
    std::vector<QRectF> taken;
    const auto place = [&](const QString& text, double x, const QColor& colour, int rows) {
        const QSizeF size = texts.Get(text, small).size();
        for (int row = 0; row < rows; ++row) {
            const QRectF box(x - size.width() / 2 - 1, layout.keyboard.bottom() + 1 + row * kNameRow, size.width() + 2,
                             kNameRow);
            if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(box); })) continue;
            taken.push_back(box);
            painter.setPen(colour);
            painter.drawStaticText(QPointF(box.left() + 1, box.top()), texts.Get(text, small));
            return;
        }
    };
    for (int note = view.keys.low; note <= view.keys.high; ++note) {
        const int hand = view.NextHandOf(note);
        if (hand < 0) continue;
        place(QString::fromStdString(view.NextNameOf(note)), KeyRect(layout, view, note).center().x(),
              Colour(view.ColourOfHand(hand == kLeftHand ? kLeftHand : kRightHand)).darker(130), 2);
    }
    for (int note = view.keys.low; note <= view.keys.high; ++note)
        if (note % 12 == 0)
            place(QStringLiteral("C%1").arg(note / 12 - 1), KeyRect(layout, view, note).center().x(), QColor(0x44, 0x44, 0x44), 1);

    // A split note of keys.low - 1 means every shown key belongs to the right hand, and the marker
    // then stands at the keyboard's left edge.
    if (view.splitNote >= view.keys.low - 1 && view.splitNote <= view.keys.high) {
        const double x = SplitMarkerPoint(layout, view).x();
        painter.setPen(QPen(Colour(kSplitColour), 3));
        painter.drawLine(QPointF(x, layout.keyboard.top() - kSplitStrip + 2), QPointF(x, layout.keyboard.bottom()));
        // A triangle in the strip above the keys, pointing down at the split.
        QPainterPath arrow;
        arrow.moveTo(x - 7, layout.keyboard.top() - kSplitStrip);
        arrow.lineTo(x + 7, layout.keyboard.top() - kSplitStrip);
        arrow.lineTo(x, layout.keyboard.top() - 2);
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colour(kSplitColour));
        painter.drawPath(arrow);
        painter.setPen(Colour(kSplitColour));
        // The label sits to the right of the marker, 120 pixels wide, vertically centred in the
        // strip.
        painter.drawText(QRectF(x + 9, layout.keyboard.top() - kSplitStrip - 1, 120, kSplitStrip), Qt::AlignLeft | Qt::AlignVCenter,
                         InPersonsLanguage("L | R split"));
    }
}

// The fonts of the roll: bar numbers and hand letters, and note names sized to the columns with
// the lines of names a cell holds.
struct RollFonts {
    QFont bold;
    QFont names;
    double lineSpacing = 0;  // of names
    // How many lines of names fit in one cell; at least 1.
    int fitting = 1;
};

// Each hand's lane with its letter, and what it says when the hand has nothing left to play.
void PaintLanes(QPainter& painter, const QRectF& area, const RollGeometry& geometry, const MusicView& view,
                const QFont& bold) {
    for (int hand = 0; hand < 2; ++hand) {
        const double top = geometry.laneTop + hand * geometry.laneHeight;
        painter.setPen(Qt::NoPen);
        // Each lane is its hand's colour mixed 88 percent toward white, under the chord cells
        // drawn later.
        painter.setBrush(Tint(view.ColourOfHand(hand), 88));
        painter.drawRect(QRectF(area.left() + 1, top, area.width() - 2, geometry.laneHeight - 2));
        painter.setPen(Colour(view.ColourOfHand(hand)));
        painter.setFont(bold);
        painter.drawText(QRectF(area.left(), top, kHandColumn, geometry.laneHeight), Qt::AlignCenter,
                         HandLetter(hand));
        const HandState& state = view.hands[static_cast<std::size_t>(hand)];
        // An ended hand shows "End of the piece", which takes precedence over "no notes for this
        // hand".
        if (state.ended || state.noNotes) {
            painter.setPen(QColor(0x33, 0x33, 0x33));
            painter.drawText(QRectF(geometry.left + 4, top, area.width() - kHandColumn - 8, geometry.laneHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             InPersonsLanguage(state.ended ? "End of the piece" : "no notes for this hand"));
        }
    }
}

}  // namespace

// Packs the names into at most fitting lines, taking them from the end of list toward its start.
// Each line keeps adding words while it stays within width - 4, as the cache measures them. When
// some names do not fit, the last line ends in "+n", the number left out. For example, five names
// of which only three fit on one line give "a b c +2". If that is too wide, it becomes "a b +3".
// If even a single name beside the count is too wide, only "+5" is left.
QStringList RollNameLines(const std::vector<std::string>& list, double width, int fitting, const QFont& names,
                          TextCache& texts) {
    const auto wider = [&](const QString& text) { return texts.Get(text, names).size().width() > width - 4; };
    QStringList rows;
    QString row;
    int shown = 0;
    for (auto name = list.rbegin(); name != list.rend(); ++name) {
        const QString word = QString::fromStdString(*name);
        const QString longer = row.isEmpty() ? word : row + ' ' + word;
        // The first name of a line is always taken, even when it is wider than the cell.
        if (!row.isEmpty() && wider(longer)) {
            // This stops before a new line would bring the count to fitting. With fitting 2, the
            // first overflow starts a second line and the next overflow stops, so at most fitting
            // lines come out.
            if (static_cast<int>(rows.size()) + 1 >= fitting) break;
            rows << row;
            row = word;
        } else {
            row = longer;
        }
        ++shown;
    }
    if (!row.isEmpty()) rows << row;
    const int count = static_cast<int>(list.size());
    // shown counts the names placed. It can fall short only after at least one name was placed, so
    // rows is never empty here.
    if (shown < count) {
        // The last line says how many names are left out: its names give way to the count, the
        // last of them too when even one beside the count is too wide.
        QString& last = rows.back();
        QString counted = last + QStringLiteral(" +%1").arg(count - shown);
        while (wider(counted) && last.contains(' ')) {
            last.truncate(last.lastIndexOf(' '));
            --shown;
            counted = last + QStringLiteral(" +%1").arg(count - shown);
        }
        // The one name left also gives way, so the count grows by one to cover it.
        if (wider(counted)) counted = QStringLiteral("+%1").arg(count - shown + 1);
        last = counted;
    }
    return rows;
}

namespace {

// One chord's cell, paler once played, with its note names centred.
void PaintChord(QPainter& painter, const QRectF& cell, std::uint32_t colour, bool played, const QStringList& rows,
                double lineSpacing, const QFont& names, TextCache& texts) {
    painter.setPen(Qt::NoPen);
    // Unplayed chords are tinted 40 percent toward white and played ones 70, so played cells fade.
    painter.setBrush(played ? Tint(colour, 70) : Tint(colour, 40));
    painter.drawRect(cell);
    painter.setPen(played ? QColor(0x77, 0x77, 0x77) : QColor(0x10, 0x10, 0x10));
    // Line by line from a baseline: laying out a block of text per cell costs more than the
    // rest of the frame.
    double top = cell.center().y() - lineSpacing * static_cast<double>(rows.size()) / 2;
    for (const QString& line : rows) {
        const QStaticText& shaped = texts.Get(line, names);
        painter.drawStaticText(QPointF(cell.center().x() - shaped.size().width() / 2, top), shaped);
        top += lineSpacing;
    }
}

// One bar of the roll: its loop band, bar line and number, and the chords of each hand still
// playing.
void PaintBar(QPainter& painter, const MusicViewLayout& layout, const MusicView& view, const RollBar& bar,
              const RollGeometry& geometry, const RollFonts& fonts, TextCache& texts) {
    const QRectF& area = layout.roll;
    // A bar's x is set by its first column, so bars of more chords are wider.
    const double barX = geometry.left + bar.firstColumn * geometry.columnWidth;
    if (view.InLoop(bar.bar)) {  // a band under the bar numbers marks the looped bars
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xe0, 0x9a, 0x2a));
        painter.drawRect(QRectF(barX, area.top() + kHeader - 3, bar.columns * geometry.columnWidth, 3));
    }
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    painter.drawLine(QPointF(barX, area.top() + 2), QPointF(barX, geometry.laneTop + 2 * geometry.laneHeight - 2));
    painter.setFont(fonts.bold);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawStaticText(QPointF(barX + 3, area.top() + 1), texts.Get(QString::number(bar.bar), fonts.bold));
    painter.setFont(fonts.names);
    for (int hand = 0; hand < 2; ++hand) {
        const HandState& state = view.hands[static_cast<std::size_t>(hand)];
        // An ended hand's lane shows its end message instead of chords.
        if (state.ended) continue;
        const auto& chords = bar.chords[static_cast<std::size_t>(hand)];
        for (std::size_t i = 0; i < chords.size(); ++i) {
            const QRectF cell = RollCell(layout, view, hand, bar.firstColumn + static_cast<int>(i));
            const QStringList rows = RollNameLines(chords[i].names, cell.width(), fonts.fitting, fonts.names, texts);
            // A chord counts as played when its slot comes before the hand's next slot.
            PaintChord(painter, cell, view.ColourOfHand(hand), chords[i].slot < state.nextSlot, rows, fonts.lineSpacing, fonts.names, texts);
        }
    }
}

// The double line after the piece's last bar, once it is in view.
void PaintFinalBarLine(QPainter& painter, const QRectF& area, const RollGeometry& geometry, const MusicView& view) {
    // The double line is drawn only when the roll's last shown bar is the piece's last bar.
    if (view.roll.empty() || view.roll.back().bar != view.lastBar) return;
    const double endX = geometry.left + view.rollColumns * geometry.columnWidth;
    const double bottom = geometry.laneTop + 2 * geometry.laneHeight - 2;
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    painter.drawLine(QPointF(endX - 4, area.top() + 2), QPointF(endX - 4, bottom));
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 3));
    painter.drawLine(QPointF(endX, area.top() + 2), QPointF(endX, bottom));
}

// A frame around the chord each hand's next key sounds.
void PaintCursors(QPainter& painter, const RollGeometry& geometry, const MusicView& view) {
    for (int hand = 0; hand < 2; ++hand) {
        const int column = view.cursorColumn[static_cast<std::size_t>(hand)];
        // A negative column means this hand has no chord to frame in view.
        if (column < 0) continue;
        const double top = geometry.laneTop + hand * geometry.laneHeight;
        const QRectF cell(geometry.left + column * geometry.columnWidth + 1, top + 1, geometry.columnWidth - 2,
                          geometry.laneHeight - 4);
        painter.setPen(QPen(Colour(view.ColourOfHand(hand)), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);
    }
}

void PaintRoll(QPainter& painter, const MusicViewLayout& layout, const MusicView& view, TextCache& texts) {
    const QRectF& area = layout.roll;
    // A roll too small for readable cells is left unpainted, apart from the view's ground colour.
    if (area.height() < kFewestRollPixels - 1 || area.width() < 60) return;
    painter.setPen(QColor(0xcc, 0xcc, 0xcc));
    painter.setBrush(QColor(0xf7, 0xf7, 0xf4));
    painter.drawRect(area);

    const RollGeometry geometry = RollGeometryOf(area, view);
    RollFonts fonts{painter.font(), painter.font()};
    fonts.bold.setBold(true);
    fonts.bold.setPixelSize(12);
    // The name font follows the column width, kept between 8 and 12 pixels: a 32-pixel column
    // gives 10.
    fonts.names.setPixelSize(static_cast<int>(std::clamp(geometry.columnWidth / 3.2, 8.0, 12.0)));
    fonts.lineSpacing = QFontMetricsF(fonts.names).lineSpacing();
    // Lines of names that fit in a lane less 6 pixels: a 60-pixel lane with a 13-pixel spacing
    // gives 54/13 = 4.
    fonts.fitting = std::max(1, static_cast<int>((geometry.laneHeight - 6) / fonts.lineSpacing));

    PaintLanes(painter, area, geometry, view, fonts.bold);
    painter.setFont(fonts.names);
    // Lanes go first, then the bars over them, then the final bar line and the cursors, so that
    // the frames stay on top.
    for (const RollBar& bar : view.roll) PaintBar(painter, layout, view, bar, geometry, fonts, texts);
    PaintFinalBarLine(painter, area, geometry, view);
    PaintCursors(painter, geometry, view);
}

}  // namespace

MusicViewLayout LayOutMusicView(const QRectF& area, const MusicView&, int statusLines) {
    MusicViewLayout layout;
    const QRectF inner = area.adjusted(kPad, kPad, -kPad, -kPad);
    // One kStatusRowHeight per wrapped row, plus 4 pixels.
    const double statusHeight = kStatusRowHeight * statusLines + 4;
    layout.status = QRectF(inner.left(), inner.top(), inner.width(), statusHeight);
    const double rest = inner.height() - statusHeight;
    // The keyboard's strips: the split marker above the keys, the octaves' names below them.
    const double strips = kSplitStrip + 2 + kOctaveNames;
    // The keyboard takes 38 percent of the rest, between 40 and 130 pixels, but never so much that
    // the strips (44 pixels) and kFewestRollPixels for the roll no longer fit. For example, a rest
    // of 300 gives 114 when room allows.
    double keyboardHeight = std::min(std::clamp(rest * 0.38, 40.0, 130.0), rest - strips - kFewestRollPixels);
    double rollTop = inner.top() + statusHeight;
    // A keyboard shorter than kFewestKeyboardPixels is given zero height at the roll's top, so the
    // roll takes all of the room.
    if (keyboardHeight >= kFewestKeyboardPixels) {
        layout.keyboard = QRectF(inner.left(), inner.top() + statusHeight + kSplitStrip + 2, inner.width(), keyboardHeight);
        rollTop = layout.keyboard.bottom() + kOctaveNames;
    } else {
        layout.keyboard = QRectF(inner.left(), rollTop, inner.width(), 0);
    }
    // The roll runs to the inner bottom, and its height is never negative.
    layout.roll = QRectF(inner.left(), rollTop, inner.width(), std::max(0.0, inner.bottom() - rollTop));
    return layout;
}

QRectF KeyRect(const MusicViewLayout& layout, const MusicView& view, int note) {
    const KeySpan span = KeySpanOf(view.keys, note, layout.keyboard.width());
    // Black keys are 62 percent as tall as white ones; their horizontal span comes from KeySpanOf.
    const double height = span.black ? layout.keyboard.height() * 0.62 : layout.keyboard.height();
    return {layout.keyboard.left() + span.left, layout.keyboard.top(), span.right - span.left, height};
}

QRectF SoundingBand(const MusicViewLayout& layout, const MusicView& view, int note) {
    const QRectF key = KeyRect(layout, view, note);
    const double height = std::max(5.0, layout.keyboard.height() * 0.14);
    // On a black key the band is at its top. On a white key it sits 3 pixels below where the black
    // keys end, so it shows beside them. The band is 14 percent of the keyboard's height, at least
    // 5 pixels.
    const double top = IsBlackKey(note) ? key.top() + 1 : key.top() + layout.keyboard.height() * 0.62 + 3;
    return {key.left() + 2, top, key.width() - 4, height};
}

QRectF RollCell(const MusicViewLayout& layout, const MusicView& view, int hand, int column) {
    const RollGeometry g = RollGeometryOf(layout.roll, view);
    // The same columns and lanes as the painting, inset 2 pixels on each side and 4 less in
    // height.
    return {g.left + column * g.columnWidth + 2, g.laneTop + hand * g.laneHeight + 2, g.columnWidth - 4, g.laneHeight - 6};
}

QPointF SplitMarkerPoint(const MusicViewLayout& layout, const MusicView& view) {
    // The split lies between the split note (left hand) and the key above it.
    const QRectF below = KeyRect(layout, view, std::max(view.keys.low, view.splitNote));
    const QRectF above = KeyRect(layout, view, std::min(view.keys.high, view.splitNote + 1));
    // Below the range, the split is at the keyboard's left edge. A black split note puts it at
    // that key's centre, a black key above at that key's centre, and otherwise at the edge between
    // the two white keys.
    const double x = view.splitNote < view.keys.low ? layout.keyboard.left()
                     : IsBlackKey(view.splitNote)   ? below.center().x()
                     : IsBlackKey(view.splitNote + 1) ? above.center().x()
                                                      : below.right();
    return {x, layout.keyboard.top() - kSplitStrip / 2};
}

const QStaticText& TextCache::Get(const QString& text, const QFont& font) {
    // Bounded, so a long piece cannot grow it without end.
    if (texts_.size() > 4096) texts_.clear();
    // The view's fonts differ only in size and weight.
    const QString key = QChar(static_cast<char16_t>(font.pixelSize() * 2 + (font.bold() ? 1 : 0))) + text;
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        QStaticText shaped(text);
        shaped.setTextFormat(Qt::PlainText);
        shaped.prepare(QTransform(), font);
        // Shaped once per text and font, then reused on later frames until the cache is cleared.
        found = texts_.insert(key, shaped);
    }
    return *found;
}

QFont StatusFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

// Greedy word wrap on spaces. Each row records the index of the status line it came from, so its
// colour can follow that line. A word wider than width stays on a row of its own, and an empty
// status line gives one empty row.
std::vector<StatusRow> WrapStatus(const std::vector<std::string>& status, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    std::vector<StatusRow> rows;
    for (std::size_t i = 0; i < status.size(); ++i) {
        const QStringList words = InPersonsLanguage(status[i]).split(' ');
        QString row;
        for (const QString& word : words) {
            const QString longer = row.isEmpty() ? word : row + ' ' + word;
            if (!row.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                rows.push_back({row, static_cast<int>(i)});
                row = "    " + word;  // a continuation stands in
            } else {
                row = longer;
            }
        }
        rows.push_back({row, static_cast<int>(i)});
    }
    return rows;
}

void PaintStatusRows(QPainter& painter, const QRectF& area, const std::vector<StatusRow>& rows, int programHand) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool isHand = rows[i].line < 2;
        const std::uint32_t colour = rows[i].line == programHand ? kProgramColour
                                     : rows[i].line == kRightHand ? kRightHandColour
                                                                  : kLeftHandColour;
        painter.setPen(isHand ? Colour(colour).darker(130) : QColor(0x22, 0x22, 0x22));
        // Rows are stacked one kStatusRowHeight apart, matching the height LayOutMusicView gave
        // the status area.
        const QRectF line(area.left(), area.top() + kStatusRowHeight * static_cast<double>(i), area.width(), kStatusRowHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, rows[i].text);
    }
}

void PaintMusicView(QPainter& painter, const QRectF& area, const MusicView& view, const std::vector<std::string>& status,
                    TextCache& texts) {
    // Everything changed below is undone by the restore at the end, so the caller's painter keeps
    // its state.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, QColor(0xee, 0xee, 0xea));
    const QFont font = StatusFont(painter.font());
    painter.setFont(font);
    // The wrap width is the area less its padding, at least 1 so a collapsed view still wraps.
    const std::vector<StatusRow> rows = WrapStatus(status, font, std::max(1.0, area.width() - 2 * kPad));
    const MusicViewLayout layout = LayOutMusicView(area, view, static_cast<int>(rows.size()));
    PaintStatusRows(painter, layout.status, rows, view.programHand);
    // The keyboard is skipped when the layout gave it no height or it would run past the area.
    if (layout.keyboard.height() > 0 && layout.keyboard.bottom() <= area.bottom()) PaintKeyboard(painter, layout, view, texts);
    // PaintKeyboard changes the font, so it is set back before the roll builds its fonts from it.
    painter.setFont(font);
    PaintRoll(painter, layout, view, texts);
    painter.restore();
}

}  // namespace tap
