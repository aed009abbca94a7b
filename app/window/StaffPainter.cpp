/*
 * Paints the grand-staff screen: the status rows on top, then each system of the page.
 * PaintStaffView splits the work by cost. The still parts (staff lines, bar lines, clefs, key and
 * time signatures, bar numbers, ledger lines) are drawn once into pictures.page and pasted while
 * its PageKey matches. Note heads and accidentals are pasted from small stamp images that
 * MakeStamps redraws only when the staff space or the device pixel ratio changes. The moving parts
 * are drawn every frame from the StaffMoment: head colours by state, note lengths, next-chord
 * frames and the hands' cursors. Glyphs are paths in staff spaces, scaled by page.space.
 */
#include "app/window/StaffPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "view/MusicView.h"
#include "app/window/ShownText.h"

namespace tap {
namespace {

QColor Colour(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }
// Any hand other than kRightHand takes the left hand's colour.
std::uint32_t HandColour(int hand) { return hand == kRightHand ? kRightHandColour : kLeftHandColour; }

const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kPlayedInk(0xb4, 0xb4, 0xb4);
const QColor kLineInk(0x70, 0x70, 0x70);

// Steps of the signs of a key signature on the treble staff, in the order they are written; the
// bass staff writes them two octaves lower.
constexpr int kSharpSteps[] = {10, 7, 11, 8, 5, 9, 6};
constexpr int kFlatSteps[] = {6, 9, 5, 8, 4, 7, 3};
// Two octaves are 14 diatonic steps: the first sharp, at treble step 10, stands at bass step -4.
constexpr int kBassOffset = -14;

// The glyphs, in staff spaces around their anchor (y grows downwards).
QPainterPath TrebleClef() {
    // Anchored on the G line: a spiral round it, the stroke up to the top loop, the stem down.
    QPainterPath p;
    p.moveTo(0.25, 0.35);
    p.cubicTo(-0.55, 0.35, -0.5, -0.85, 0.3, -0.85);
    p.cubicTo(1.35, -0.85, 1.35, 1.0, 0.1, 1.0);
    p.cubicTo(-1.25, 1.0, -1.35, -0.7, -0.3, -1.6);
    p.cubicTo(0.6, -2.4, 0.95, -3.4, 0.6, -4.3);
    p.cubicTo(0.3, -4.95, -0.45, -4.2, -0.2, -3.2);
    // The stem runs down from the top loop through the spiral to the tail's curl below the staff.
    p.lineTo(0.45, 1.7);
    p.cubicTo(0.55, 2.4, -0.2, 2.7, -0.5, 2.2);
    return p;
}

QPainterPath BassClef() {
    // Anchored on the F line: the head's dot, the curve round and down, the two dots.
    QPainterPath p;
    p.moveTo(-0.7, 0);
    p.cubicTo(-0.7, -1.15, 1.25, -1.35, 1.3, 0.1);
    p.cubicTo(1.35, 1.35, 0.2, 2.4, -0.9, 3.0);
    return p;
}

// Two slightly offset uprights in the caller's pen, then two rising bars in a pen 0.28 spaces
// thick; save and restore give the caller's pen back.
void DrawSharp(QPainter& painter, double x, double y, double s) {
    painter.drawLine(QPointF(x - 0.2 * s, y - 1.1 * s), QPointF(x - 0.2 * s, y + 1.2 * s));
    painter.drawLine(QPointF(x + 0.2 * s, y - 1.2 * s), QPointF(x + 0.2 * s, y + 1.1 * s));
    QPen thick = painter.pen();
    thick.setWidthF(0.28 * s);
    painter.save();
    painter.setPen(thick);
    painter.drawLine(QPointF(x - 0.45 * s, y - 0.25 * s), QPointF(x + 0.45 * s, y - 0.45 * s));
    painter.drawLine(QPointF(x - 0.45 * s, y + 0.45 * s), QPointF(x + 0.45 * s, y + 0.25 * s));
    painter.restore();
}

// drawPath fills with the current brush, so callers set Qt::NoBrush first, as MakeStamps and
// DrawSystemFrame do.
void DrawFlat(QPainter& painter, double x, double y, double s) {
    painter.drawLine(QPointF(x - 0.3 * s, y - 1.6 * s), QPointF(x - 0.3 * s, y + 0.5 * s));
    QPainterPath bowl;
    bowl.moveTo(x - 0.3 * s, y + 0.5 * s);
    bowl.cubicTo(x + 0.6 * s, y, x + 0.5 * s, y - 0.6 * s, x - 0.3 * s, y - 0.2 * s);
    painter.drawPath(bowl);
}

void DrawNatural(QPainter& painter, double x, double y, double s) {
    painter.drawLine(QPointF(x - 0.25 * s, y - 1.2 * s), QPointF(x - 0.25 * s, y + 0.45 * s));
    painter.drawLine(QPointF(x + 0.25 * s, y - 0.45 * s), QPointF(x + 0.25 * s, y + 1.2 * s));
    QPen thick = painter.pen();
    thick.setWidthF(0.26 * s);
    painter.save();
    painter.setPen(thick);
    painter.drawLine(QPointF(x - 0.25 * s, y - 0.3 * s), QPointF(x + 0.25 * s, y - 0.45 * s));
    painter.drawLine(QPointF(x - 0.25 * s, y + 0.45 * s), QPointF(x + 0.25 * s, y + 0.3 * s));
    painter.restore();
}

void DrawAccidental(QPainter& painter, int alter, double x, double y, double s) {
    switch (alter) {
        case 1: DrawSharp(painter, x, y, s); break;
        case -1: DrawFlat(painter, x, y, s); break;
        case 0: DrawNatural(painter, x, y, s); break;
        case 2:
            painter.drawLine(QPointF(x - 0.35 * s, y - 0.35 * s), QPointF(x + 0.35 * s, y + 0.35 * s));
            painter.drawLine(QPointF(x - 0.35 * s, y + 0.35 * s), QPointF(x + 0.35 * s, y - 0.35 * s));
            break;
        case -2:
            DrawFlat(painter, x - 0.35 * s, y, s);
            DrawFlat(painter, x + 0.35 * s, y, s);
            break;
        default: break;
    }
}

// At most seven signs, each drawn on both staves at the same x: fifths 3 puts sharps at treble
// steps 10, 7 and 11 and bass steps -4, -7 and -3, at firstX, firstX + signStep and firstX + 2 *
// signStep. A negative fifths draws flats, and 0 draws nothing.
void DrawKeySignature(QPainter& painter, const StaffPage& page, const StaffSystem& system, int fifths,
                      double firstX, double signStep) {
    const double s = page.space;
    for (int i = 0; i < std::abs(fifths) && i < 7; ++i) {
        const int step = fifths > 0 ? kSharpSteps[i] : kFlatSteps[i];
        const double x = firstX + i * signStep;
        for (StaffKind staff : {StaffKind::Treble, StaffKind::Bass}) {
            const double y = page.YOfStep(system, staff, staff == StaffKind::Treble ? step : step + kBassOffset);
            if (fifths > 0) DrawSharp(painter, x, y, s);
            else DrawFlat(painter, x, y, s);
        }
    }
}

// The naturals that cancel signs of the key before a change, where those signs stood.
void DrawNaturals(QPainter& painter, const StaffPage& page, const StaffSystem& system, int fromFifths,
                  CancelledSigns cancelled, double firstX, double signStep) {
    // Natural i stands at the height of old sign cancelled.first + i but at slot i from firstX, so
    // the naturals close up from the left; signs past the seventh are not drawn.
    for (int i = 0; i < cancelled.count; ++i) {
        const int sign = cancelled.first + i;
        if (sign >= 7) break;
        const int step = fromFifths > 0 ? kSharpSteps[sign] : kFlatSteps[sign];
        for (StaffKind staff : {StaffKind::Treble, StaffKind::Bass})
            DrawNatural(painter, firstX + i * signStep, page.YOfStep(system, staff, staff == StaffKind::Treble ? step : step + kBassOffset),
                        page.space);
    }
}

void DrawTimeSignature(QPainter& painter, const StaffPage& page, const StaffSystem& system, int beats, int beatType,
                       double x) {
    QFont font(QStringLiteral("serif"));
    font.setBold(true);
    // Digits are 2.6 spaces high, at least 6 pixels; on each staff, beats fill the box over the
    // upper half and beatType the box over the lower half.
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(2.6 * page.space))));
    const QFont before = painter.font();  // the bar numbers after it keep theirs
    painter.setFont(font);
    for (double top : {system.top, page.BassTop(system)}) {
        const QRectF upper(x - 2 * page.space, top - 0.3 * page.space, 4 * page.space, 2.6 * page.space);
        const QRectF lower(x - 2 * page.space, top + 1.7 * page.space, 4 * page.space, 2.6 * page.space);
        painter.drawText(upper, Qt::AlignCenter, QString::number(beats));
        painter.drawText(lower, Qt::AlignCenter, QString::number(beatType));
    }
    painter.setFont(before);
}

// Ledger lines from the staff out to a head's step, every other step.
void DrawLedgers(QPainter& painter, const StaffPage& page, const StaffSystem& system, StaffKind staff, int step, double x) {
    const bool treble = staff == StaffKind::Treble;
    // Treble step 0 and bass step 0 are the first ledger lines outside each staff. Lines go every
    // second step out to the head: a treble head at step -3 gets lines at 0 and -2. A head inside
    // the staff gets none, since both loops stop at once.
    const int below = treble ? 0 : -12;  // first ledger line below the staff
    const int above = treble ? 12 : 0;   // first ledger line above it
    const double half = 0.9 * page.space;
    for (int ledger = below; ledger >= step; ledger -= 2) {
        const double y = page.YOfStep(system, staff, ledger);
        painter.drawLine(QPointF(x - half, y), QPointF(x + half, y));
    }
    for (int ledger = above; ledger <= step; ledger += 2) {
        const double y = page.YOfStep(system, staff, ledger);
        painter.drawLine(QPointF(x - half, y), QPointF(x + half, y));
    }
}

// Draws one system's still parts into the page picture: the ten staff lines, the opening line, the
// bracket, the clefs, the opening naturals and key, and each bar's line, number and any key or
// meter change.
void DrawSystemFrame(QPainter& painter, const StaffPiece& piece, const StaffPage& page, const StaffSystem& system,
                     const QFont& numberFont, const QPainterPath& treble, const QPainterPath& bass) {
    const double s = page.space;
    painter.setPen(QPen(kLineInk, std::max(1.0, 0.1 * s)));
    for (double top : {system.top, page.BassTop(system)})
        for (int line = 0; line < 5; ++line)
            painter.drawLine(QPointF(system.left, top + line * s), QPointF(system.barX.back(), top + line * s));
    const double bottom = page.BassTop(system) + 4 * s;
    painter.setPen(QPen(kInk, std::max(1.0, 0.12 * s)));
    painter.drawLine(QPointF(system.left, system.top), QPointF(system.left, bottom));
    // The brace's stand-in: a heavy bracket before the staves.
    painter.setPen(QPen(kInk, 0.45 * s, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(system.left - 0.45 * s, system.top - 0.5 * s), QPointF(system.left - 0.45 * s, bottom + 0.5 * s));

    QPen glyphPen(kInk, 0.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(glyphPen);
    painter.setBrush(Qt::NoBrush);
    const double clefX = page.ClefX(system);
    painter.save();
    // The clef paths are in staff spaces: translating to the anchor line and scaling by s serves
    // every size, and pen widths here are in spaces too.
    painter.translate(clefX, page.YOfStep(system, StaffKind::Treble, 4));
    painter.scale(s, s);
    painter.setPen(QPen(kInk, 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(treble);
    painter.restore();
    painter.save();
    painter.translate(clefX - 0.2 * s, page.YOfStep(system, StaffKind::Bass, -4));
    painter.scale(s, s);
    painter.setPen(QPen(kInk, 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(bass);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    // The bass clef's dots share its scaled frame: the head dot at the path's start (-0.7, 0), and
    // the two small dots half a space above and below the F line.
    painter.drawEllipse(QPointF(-0.7, 0), 0.38, 0.38);
    painter.drawEllipse(QPointF(1.85, -0.5), 0.17, 0.17);
    painter.drawEllipse(QPointF(1.85, 0.5), 0.17, 0.17);
    painter.restore();

    painter.setPen(QPen(kInk, std::max(1.0, 0.12 * s)));
    painter.setBrush(Qt::NoBrush);
    // The opening naturals and key space their signs by s, while changes later in the system use
    // system.scale.
    DrawNaturals(painter, page, system, system.fromFifths, system.cancelled, page.NaturalX(system, 0), s);
    DrawKeySignature(painter, page, system, system.key.fifths, page.KeySignX(system, 0), s);

    painter.setFont(numberFont);
    // True when this system ends on the piece's last entry in bars; its closing line is then drawn
    // thick and set 0.25 spaces in.
    const bool pieceEnds = system.lastBar + 1 == static_cast<int>(piece.bars.size());
    for (int b = system.firstBar; b <= system.lastBar; ++b) {
        const StaffBar& bar = piece.bars[static_cast<std::size_t>(b)];
        const double x = system.barX[static_cast<std::size_t>(b - system.firstBar)];
        painter.setPen(QPen(kInk, std::max(1.0, 0.12 * s)));
        // The first bar's line is the system's opening line, already drawn.
        if (b != system.firstBar) painter.drawLine(QPointF(x, system.top), QPointF(x, bottom));
        painter.setPen(kLineInk);
        const QString number = QString::number(bar.bar);
        // The number's right edge is measured in the same font and given to BarNumberBaseline with
        // the bar.
        const double numberRight = x + 0.2 * s + QFontMetricsF(numberFont).horizontalAdvance(number);
        painter.drawText(QPointF(x + 0.2 * s, page.BarNumberBaseline(piece, system, b, numberRight)), number);
        painter.setPen(QPen(kInk, std::max(1.0, 0.12 * s)));
        // A key change on a system's first bar already shows as the system's opening naturals and
        // key, so only later bars draw it here.
        if (bar.keyChange && b != system.firstBar) {
            DrawNaturals(painter, page, system, bar.fromFifths, CancelledBy(bar.fromFifths, bar.key.fifths),
                         page.BarNaturalX(system, b, 0), system.scale);
            DrawKeySignature(painter, page, system, bar.key.fifths, page.BarKeySignX(piece, system, b, 0), system.scale);
        }
        if (bar.meterChange) DrawTimeSignature(painter, page, system, bar.beats, bar.beatType, page.BarTimeX(piece, system, b));
    }
    const double end = system.barX.back();
    painter.setPen(QPen(kInk, std::max(1.0, (pieceEnds ? 0.5 : 0.12) * s), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(end - (pieceEnds ? 0.25 * s : 0), system.top), QPointF(end - (pieceEnds ? 0.25 * s : 0), bottom));
}

void DrawSystemLedgers(QPainter& painter, const StaffPiece& piece, const StaffPage& page, const StaffSystem& system) {
    painter.setPen(QPen(kLineInk, std::max(1.0, 0.12 * page.space)));
    const StaffBar& first = piece.bars[static_cast<std::size_t>(system.firstBar)];
    const StaffBar& last = piece.bars[static_cast<std::size_t>(system.lastBar)];
    // Walks the chords from the first bar's first chord to the end of the last bar's, relying on
    // each bar's chords lying in one run of piece.chords, in bar order.
    for (int c = first.firstChord; c < last.firstChord + last.chordCount; ++c) {
        const StaffChord& chord = piece.chords[static_cast<std::size_t>(c)];
        for (int h = chord.firstHead; h < chord.firstHead + chord.headCount; ++h) {
            const StaffHead& head = piece.heads[static_cast<std::size_t>(h)];
            DrawLedgers(painter, page, system, head.staff, head.step, page.XOfHead(piece, system, chord, head));
        }
    }
}

// A head is the program's when its hand equals the moment's programHand.
bool ProgramsHead(const StaffHead& head, const StaffMoment& moment) { return head.hand == moment.programHand; }

// The bar from a head to its note's end, within the system.
void DrawLength(QPainter& painter, const StaffPiece& piece, const StaffPage& page, const StaffSystem& system,
                const StaffHead& head, double fromX, double y, const QColor& colour) {
    const StaffSystem* endSystem = nullptr;
    // The length runs to the x of the note's end. An end with no x, or on another system, stops at
    // this system's last bar line, and a length of zero or less is not drawn.
    double toX = page.XOfMs(piece, head.endMs, &endSystem);
    if (toX < 0 || endSystem != &system) toX = system.barX.back();
    if (toX <= fromX) return;
    QColor faint = colour;
    // Alpha 110 of 255 keeps the length fainter than the head it starts from.
    faint.setAlpha(110);
    painter.fillRect(QRectF(fromX, y - 0.14 * page.space, toX - fromX, 0.28 * page.space), faint);
}

// One note head, tilted as engravers draw it, centred on (0, 0).
void DrawHead(QPainter& painter, double s, bool hollow, const QColor& colour) {
    painter.save();
    // The head is turned 20 degrees. A hollow head is a ring 0.56 by 0.36 spaces with a 0.28-space
    // pen; a filled head is a solid ellipse 0.64 by 0.44 spaces.
    painter.rotate(-20);
    if (hollow) {
        painter.setPen(QPen(colour, 0.28 * s));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(0, 0), 0.56 * s, 0.36 * s);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(0, 0), 0.64 * s, 0.44 * s);
    }
    painter.restore();
}

// The colour a head and its sign take, as an index: its state's (HeadState order), the left
// hand's next (4), the program's sounding (5).
int ColourIndex(const StaffHead& head, HeadState state, const StaffMoment& moment) {
    // A left-hand head in state Next gets 4, and a sounding head of the program's hand gets 5; any
    // other head gets its HeadState's own number.
    if (state == HeadState::Next && head.hand == kLeftHand) return 4;
    if (state == HeadState::Sounding && ProgramsHead(head, moment)) return 5;
    return static_cast<int>(state);
}

QColor StampColour(int index) {
    // Taking the index modulo kColours lets the hollow head stamps, at kColours and above, share
    // the colour of the filled stamp kColours below.
    switch (index % StaffPictures::kColours) {
        case 1: return Colour(kRightHandColour);
        case 2: return kPlayedInk;
        case 3: return Colour(kSoundingColour);
        case 4: return Colour(kLeftHandColour);
        case 5: return Colour(kProgramColour);
        default: return kInk;
    }
}

QColor HeadColour(const StaffHead& head, HeadState state, const StaffMoment& moment) {
    return StampColour(ColourIndex(head, state, moment));
}

// A sign's picture (an accidental before a head) by its alteration (-2..2) and colour.
std::size_t SignIndex(int alter, int colour) {
    // Laid out by alteration, then colour: alter -2 with colour 0 is entry 0, and alter 1 with
    // colour 3 is entry 3 * kColours + 3.
    return static_cast<std::size_t>((alter + 2) * StaffPictures::kColours + colour);
}
// Half a sign picture's side, rounded up with one spare pixel: at a space of 10 pixels it is 18, a
// 36-pixel square.
double SignHalf(double s) { return std::ceil(1.7 * s) + 1; }

// A head's picture is (2 * half) pixels square around its centre.
double StampHalf(double s) { return std::ceil(0.9 * s) + 1; }

// A picture of width x height pixels made of device pixels, so it stays sharp on a screen with
// more than one device pixel to a pixel.
QImage DevicePicture(double width, double height, double ratio) {
    // Sizes round up to whole device pixels: 10.5 by 10.5 at ratio 2 gives a 21 by 21 image, which
    // reads as 10.5 pixels square once the ratio is set.
    QImage picture(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // It starts transparent, so only what is painted covers what lies beneath when pasted.
    picture.fill(Qt::transparent);
    return picture;
}

// The nearest device pixel's edge, so a picture lands on whole device pixels.
double OnDevicePixel(double x, double ratio) { return std::round(x * ratio) / ratio; }

void MakeStamps(StaffPictures& pictures, double s, double ratio) {
    // Nothing is redrawn while the space and the ratio equal those stored at the end of the last
    // full run.
    if (pictures.headSpace == s && pictures.headPixelRatio == ratio) return;
    const double half = StampHalf(s);
    for (std::size_t i = 0; i < pictures.heads.size(); ++i) {
        QImage stamp = DevicePicture(2 * half, 2 * half, ratio);
        QPainter painter(&stamp);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(half, half);
        // The first kColours stamps are filled heads and the rest hollow ones; each is drawn
        // centred at (half, half).
        DrawHead(painter, s, i >= StaffPictures::kColours, StampColour(static_cast<int>(i)));
        painter.end();
        pictures.heads[i] = std::move(stamp);
    }
    // The signs are paths and strokes: painted once each, they cost a frame no more than a head.
    const double signHalf = SignHalf(s);
    for (int alter = -2; alter <= 2; ++alter)
        for (int colour = 0; colour < StaffPictures::kColours; ++colour) {
            QImage stamp = DevicePicture(2 * signHalf, 2 * signHalf, ratio);
            QPainter painter(&stamp);
            painter.setRenderHint(QPainter::Antialiasing, true);
            // Every sign stamp is stroked in its colour with no brush, so the flat's bowl stays
            // open.
            painter.setPen(QPen(StampColour(colour), std::max(1.0, 0.12 * s)));
            painter.setBrush(Qt::NoBrush);
            // The sign is centred in its square; alteration 0 draws a natural.
            DrawAccidental(painter, alter, signHalf, signHalf, s);
            painter.end();
            pictures.signs[SignIndex(alter, colour)] = std::move(stamp);
        }
    pictures.headSpace = s;
    pictures.headPixelRatio = ratio;
}

// Paints one system's moving parts. It starts with the lengths of notes carried over from an
// earlier system, beginning at notesLeft. Then, per head, it draws the length, the accidental
// stamp, the head stamp and, when sounding, a ring. A chord with any head in state Next gets a
// rounded frame in its hand's colour, labelled above for the right hand and below for the left.
void DrawSystemNotes(QPainter& painter, const StaffPiece& piece, const StaffPage& page, const StaffSystem& system,
                     const StaffMoment& moment, const QFont& letterFont, const StaffPictures& pictures) {
    const double half = StampHalf(page.space);
    const double signHalf = SignHalf(page.space);
    // The stamps' own ratio is used for snapping; PaintStaffView calls MakeStamps first, so it
    // matches the painter.
    const double ratio = pictures.headPixelRatio;
    const double s = page.space;
    // Lengths of notes struck on an earlier system that still sound at its start.
    const StaffBar& first = piece.bars[static_cast<std::size_t>(system.firstBar)];
    for (int c = first.firstCarried; c < first.firstCarried + first.carriedCount; ++c) {
        const StaffHead& head = piece.heads[static_cast<std::size_t>(piece.carried[static_cast<std::size_t>(c)])];
        DrawLength(painter, piece, page, system, head, system.notesLeft, page.YOfStep(system, head.staff, head.step),
                   HeadColour(head, StateOfHead(head, piece, moment), moment));
    }
    const StaffBar& last = piece.bars[static_cast<std::size_t>(system.lastBar)];
    const int chordEnd = last.firstChord + last.chordCount;
    for (int c = first.firstChord; c < chordEnd; ++c) {
        const StaffChord& chord = piece.chords[static_cast<std::size_t>(c)];
        const double columnX = page.XOfColumn(piece, system, chord.barIndex, chord.column);
        // The starting values lie beyond any y, so the first head sets both; the frame then spans
        // the highest to the lowest head.
        double topY = 1e9, bottomY = -1e9;
        bool next = false;
        bool shifted = false;
        for (int h = chord.firstHead; h < chord.firstHead + chord.headCount; ++h) {
            const StaffHead& head = piece.heads[static_cast<std::size_t>(h)];
            const HeadState state = StateOfHead(head, piece, moment);
            next = next || state == HeadState::Next;
            const int colourIndex = ColourIndex(head, state, moment);
            const QColor colour = StampColour(colourIndex);
            shifted = shifted || head.shifted;
            // A shifted head sits one head width right of the column and widens the chord's frame
            // by as much.
            const double x = columnX + (head.shifted ? StaffPage::kHeadWidthSpaces * s : 0);
            const double y = page.YOfStep(system, head.staff, head.step);
            topY = std::min(topY, y);
            bottomY = std::max(bottomY, y);
            DrawLength(painter, piece, page, system, head, x, y, colour);
            // Only alterations -2..2 have a stamp, so any other value draws no sign; the sign is
            // placed 1.45 spaces left of the column, not of a shifted head.
            if (head.accidental >= -2 && head.accidental <= 2)
                painter.drawImage(QPointF(OnDevicePixel(columnX - 1.45 * s - signHalf, ratio), OnDevicePixel(y - signHalf, ratio)),
                                  pictures.signs[SignIndex(head.accidental, colourIndex)]);
            painter.drawImage(QPointF(OnDevicePixel(x - half, ratio), OnDevicePixel(y - half, ratio)),
                              pictures.heads[static_cast<std::size_t>(colourIndex + (head.hollow ? StaffPictures::kColours : 0))]);
            if (state == HeadState::Sounding) {
                painter.setPen(QPen(colour, std::max(1.0, 0.15 * s)));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(QPointF(x, y), 1.0 * s, 0.8 * s);
            }
        }
        if (next) {
            const QColor colour = Colour(HandColour(chord.hand));
            painter.setPen(QPen(colour, std::max(1.5, 0.2 * s)));
            painter.setBrush(Qt::NoBrush);
            const QRectF frame(columnX - 1.2 * s, topY - 1.0 * s, 2.4 * s + (shifted ? StaffPage::kHeadWidthSpaces * s : 0),
                               bottomY - topY + 2.0 * s);
            painter.drawRoundedRect(frame, 0.4 * s, 0.4 * s);
            painter.setFont(letterFont);
            painter.setPen(colour);
            const bool right = chord.hand == kRightHand;
            const QRectF label(frame.left(), right ? frame.top() - 1.8 * s : frame.bottom(), frame.width(), 1.8 * s);
            painter.drawText(label, Qt::AlignCenter, InPersonsLanguage(right ? "R" : "L"));
        }
    }
}

}  // namespace

// Keeps 10 pixels on the left for the brackets and 4 on the right; width and height never fall
// below 1.
StaffArea StaffAreaOf(const QRectF& area) {
    // Room on the left for the systems' brackets.
    constexpr double kLeftRoom = 10;
    return {area.left() + kLeftRoom, area.top(), std::max(1.0, area.width() - kLeftRoom - 4), std::max(1.0, area.height())};
}

void PaintStaffView(QPainter& painter, const StaffPiece& piece, const StaffPage& page, const StaffMoment& moment,
                    StaffPictures& pictures) {
    // A page without systems paints nothing; every later step reads its first or last system.
    if (page.systems.empty()) return;
    const double s = page.space;
    // The page's still parts, painted again only when the page changes.
    const StaffSystem& lowest = page.systems.back();
    // A painter without a device, or with a ratio below 1, paints at ratio 1.
    const double ratio = painter.device() != nullptr ? std::max(1.0, painter.device()->devicePixelRatioF()) : 1.0;
    // The picture's corner on a device pixel, so what it holds lands where it would be painted.
    StaffPictures::PageKey key{&piece, piece.bars.size(), page.startBar, s,
                               OnDevicePixel(page.systems.front().left - 1.5 * s, ratio),
                               OnDevicePixel(page.systems.front().top - 6 * s, ratio), page.systems.front().right + s,
                               page.BassTop(lowest) + 10 * s, ratio};
    // The page picture is drawn again when any key field differs (the piece's address or bar
    // count, start bar, space, corners or ratio), or when there is no picture yet. It spans 1.5
    // spaces left of and 6 above the first system, out to 1 space right of it and 10 below the
    // lowest bass staff's top.
    if (!(key == pictures.pageKey) || pictures.page.isNull()) {
        // The clef paths are built once and kept for every later page.
        static const QPainterPath treble = TrebleClef();
        static const QPainterPath bass = BassClef();
        QFont numberFont(QStringLiteral("sans"));
        numberFont.setPixelSize(std::max(7, static_cast<int>(std::lround(1.4 * s))));
        QImage picture = DevicePicture(key.right - key.left, key.bottom - key.top, ratio);
        QPainter still(&picture);
        still.setRenderHint(QPainter::Antialiasing, true);
        // Shifting by the picture's corner lets the drawing calls use page coordinates.
        still.translate(-key.left, -key.top);
        for (const StaffSystem& system : page.systems) {
            DrawSystemFrame(still, piece, page, system, numberFont, treble, bass);
            DrawSystemLedgers(still, piece, page, system);
        }
        still.end();
        pictures.page = std::move(picture);
        pictures.pageKey = key;
    }
    // Stamps are brought to the current space and ratio before any note is pasted.
    MakeStamps(pictures, s, ratio);

    painter.save();
    // The page picture goes down first, so heads, lengths and cursors paint over it.
    painter.drawImage(QPointF(key.left, key.top), pictures.page);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont letterFont(QStringLiteral("sans"));
    letterFont.setBold(true);
    letterFont.setPixelSize(std::max(8, static_cast<int>(std::lround(1.6 * s))));
    for (const StaffSystem& system : page.systems) DrawSystemNotes(painter, piece, page, system, moment, letterFont, pictures);
    for (int hand = 0; hand < 2; ++hand) {
        const double ms = moment.cursorMs[static_cast<std::size_t>(hand)];
        const StaffSystem* system = nullptr;
        // A negative cursor time, or one with no x on this page, draws no cursor for that hand.
        const double x = ms >= 0 ? page.XOfMs(piece, ms, &system) : -1;
        if (x < 0 || system == nullptr) continue;
        const bool program = hand == moment.programHand;
        QColor colour = Colour(program ? kProgramColour : HandColour(hand));
        colour.setAlpha(170);
        // The accompaniment's cursor reaches above the bar numbers, where its label stands.
        const double top = system->top - (program ? 4 : 2) * s;
        painter.setPen(QPen(colour, std::max(2.0, 0.3 * s)));
        painter.drawLine(QPointF(x, top), QPointF(x, page.BassTop(*system) + 6 * s));
        // Only the program's cursor carries a label.
        if (!program) continue;
        painter.setPen(Colour(kProgramColour));
        painter.setFont(letterFont);
        painter.drawText(QRectF(x + 0.4 * s, top - 2 * s, 20 * s, 2 * s), Qt::AlignLeft | Qt::AlignVCenter,
                         InPersonsLanguage(kProgramHandLabel[hand]));
    }
    painter.restore();
}

StaffArea StaffPageArea(const QRectF& area, std::size_t statusRows) {
    constexpr double kPad = 6;
    // With 2 rows the status takes 16 * 2 + 4 = 36 pixels, so the staff starts 42 pixels down and
    // its height loses 48, never falling below 1.
    const double statusHeight = kStatusRowHeight * static_cast<double>(statusRows) + 4;
    return StaffAreaOf(QRectF(area.left(), area.top() + kPad + statusHeight, area.width(),
                              std::max(1.0, area.height() - 2 * kPad - statusHeight)));
}

void PaintStaffScreen(QPainter& painter, const QRectF& area, const StaffView& view, const std::vector<StatusRow>& rows,
                      StaffPictures& pictures) {
    // save and restore give the caller back the painter's font and pen.
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setFont(StatusFont(painter.font()));
    const QRectF status = area.adjusted(6, 6, -6, -6);
    // With no piece, only the no-piece text is shown, wrapped inside the 6-pixel margin; otherwise
    // the status rows and then the page.
    if (view.piece.Empty()) {
        painter.setPen(QColor(0x22, 0x22, 0x22));
        painter.drawText(status, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, InPersonsLanguage(kNoPieceText));
    } else {
        PaintStatusRows(painter, status, rows, view.moment.programHand);
        PaintStaffView(painter, view.piece, view.page, view.moment, pictures);
    }
    painter.restore();
}

}  // namespace tap
