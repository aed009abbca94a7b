/*
 * Keeps the window's music view in step with the program. Refresh gathers the hands' positions,
 * the view settings and the marks of the piece into a ViewInputs, then compares it with the one
 * last shown. Only on a difference does it rebuild the keyboard-and-roll view and the status
 * lines, and, when the piece itself changed, the staff piece and its cached pictures.
 * FollowStaffPage then wraps the status into rows and brings the staff page to the area and the
 * moment. paintEvent only paints these built members, so painting never reads the program.
 */
#include "app/window/MusicViewWidget.h"

#include <QPainter>
#include <QPaintEvent>

#include "app/window/MusicViewPainter.h"
#include "commands/WindowCommands.h"
#include "play/LoopBars.h"
#include "play/devices/ComputerKeyboard.h"
#include "view/ViewSpelling.h"

namespace tap {

// Positions are compared whole but settings field by field, so a ViewSettings field not named here
// never by itself makes Refresh rebuild.
bool ViewInputs::operator==(const ViewInputs& other) const {
    return positions == other.positions && settings.twoHands == other.settings.twoHands &&
           settings.splitNote == other.settings.splitNote && settings.computerKeyboard == other.settings.computerKeyboard &&
           settings.rollColumns == other.settings.rollColumns && settings.loopFirst == other.settings.loopFirst &&
           settings.loopLast == other.settings.loopLast && settings.programHand == other.settings.programHand &&
           slotCount == other.slotCount &&
           lastBar == other.lastBar && firstRight == other.firstRight && firstLeft == other.firstLeft;
}

// One column per 46 pixels, kept between 8 and 48: a 920-pixel area gets 20 columns, a 200-pixel
// one 8 (200 / 46 is 4), a 3000-pixel one 48.
int RollColumnsFor(int width) { return std::clamp(width / 46, 8, 48); }

ViewSettings ViewSettingsOf(const Program& p, int rollColumns) {
    ViewSettings settings;
    settings.twoHands = p.live.TwoHands.load(std::memory_order_relaxed);
    settings.splitNote = p.live.SplitNote.load(std::memory_order_relaxed);
    const int input = p.form.List2.ListIndex();
    const auto& inputs = p.form.List2.Items();
    // The computer keyboard counts as the input only for a selected index inside the item list
    // whose text equals kComputerKeyboardName; a negative index, an empty list or another name
    // gives false.
    settings.computerKeyboard = input >= 0 && static_cast<std::size_t>(input) < inputs.size() &&
                                inputs[static_cast<std::size_t>(input)] == kComputerKeyboardName;
    settings.rollColumns = rollColumns;
    settings.programHand = p.live.AccompaniedHand.load(std::memory_order_relaxed);
    const LoopRange loop = UnpackLoopBars(p.live.LoopBars.load(std::memory_order_relaxed));
    // Without a loop, loopFirst and loopLast keep ViewSettings' own defaults.
    if (loop.On()) {
        settings.loopFirst = loop.first;
        settings.loopLast = loop.last;
    }
    return settings;
}

ViewInputs CurrentViewInputs(Program& p) {
    ViewInputs inputs;
    ViewPositions(p, inputs.positions);
    inputs.slotCount = p.score.SlotCount;
    inputs.lastBar = p.score.LastBar;
    // Each hand's first slot text address marks the piece: loading another piece stores new text,
    // so the pointer differs even when slot counts and last bar match.
    inputs.firstRight = p.score.SlotNotesOn(kRightHand, 1).data();
    inputs.firstLeft = p.score.SlotNotesOn(kLeftHand, 1).data();
    return inputs;
}

MusicViewWidget::MusicViewWidget(Program& p, QWidget* parent) : QWidget(parent), p_(p) {
    setObjectName("MusicView");
    setFocusPolicy(Qt::NoFocus);  // keys go on playing, never to the view
    // WA_OpaquePaintEvent makes the toolkit skip erasing the background, so paintEvent fills the
    // event rectangle itself before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MusicViewWidget::SetViewArea(const QRect& area) {
    area_ = area;
    // When Refresh finds the inputs unchanged it does not rebuild, so the staff page is still
    // brought to the new area here; update() with no rectangle repaints the whole widget, old area
    // included.
    if (!Refresh()) FollowStaffPage();
    update();
}

void MusicViewWidget::SetKind(ViewKind kind) {
    kind_ = kind;
    // Both kinds are kept built on every Refresh, so switching needs only a repaint of the view
    // area, not a rebuild.
    update(area_);
}

bool MusicViewWidget::Refresh() {
    ViewInputs inputs = CurrentViewInputs(p_);
    // The column count comes from area_, so a resize or a new view area alone can change the
    // inputs.
    inputs.settings = ViewSettingsOf(p_, RollColumnsFor(area_.width()));
    // Nothing is touched when the inputs equal those last shown, except on the very first call,
    // which always builds.
    if (built_ && inputs == shown_) return false;
    // Anything that moves the hands (a tap, a jump, Stop, a loop's wrap) changes the inputs, so
    // the next paint shows it.
    const bool pieceChanged = !built_ || inputs.slotCount != shown_.slotCount || inputs.lastBar != shown_.lastBar ||
                              inputs.firstRight != shown_.firstRight || inputs.firstLeft != shown_.firstLeft;
    // The key range is read from the score only for a new piece: a changed slot count, last bar or
    // first slot address, or the first build.
    if (pieceChanged) keys_ = KeyRangeOf(p_.score);
    Rebuild(inputs, pieceChanged);
    // update() folds every request until the next paint, so the view never paints faster than
    // the screen shows it.
    update(area_);
    // Called only after a change and after the paint is requested; an unset function is skipped.
    if (changeNote_) changeNote_();
    return true;
}

void MusicViewWidget::Rebuild(const ViewInputs& inputs, bool pieceChanged) {
    // shown_ is stored first, so the next Refresh compares against these inputs.
    shown_ = inputs;
    built_ = true;
    if (pieceChanged) {
        staff_ = StaffView{};
        // For a new piece the staff view and its cached pictures are reset before rebuilding, so
        // no page picture of the old piece is pasted again.
        staff_.piece = BuildStaffPiece(p_.score, p_.times, p_.marks, p_.writtenSpelling);
        pictures_ = StaffPictures{};
    }
    view_ = BuildMusicView(p_.score, keys_, inputs.positions, inputs.settings);
    // Without written spelling, the view's note names are spelled from the staff piece, which must
    // therefore already be built for this piece.
    if (!p_.writtenSpelling) SpellViewNames(view_, staff_.piece);
    status_ = StatusLines(view_);
    FollowStaffPage();
}

bool MusicViewWidget::FollowStaffPage() {
    // The status is wrapped to the area's width less 12 pixels (the 6-pixel margin each side that
    // the staff screen uses), never below 1, and the staff page area shrinks by as many rows.
    staffRows_ = WrapStatus(status_, StatusFont(font()), std::max(1, area_.width() - 12));
    const int program = shown_.settings.programHand;
    const bool listening = p_.listener.Started();
    // Once the listener has started, both hands count as played by the program for the cursor
    // times, and no hand is marked as the program's (-1).
    const std::array<bool, 2> programPlays{listening || program == kRightHand, listening || program == kLeftHand};
    return FollowStaff(staff_, StaffPageArea(QRectF(area_), staffRows_.size()), shown_.positions,
                       CursorTimes(p_.times, shown_.positions, programPlays),
                       StaffLoop{shown_.settings.loopFirst, shown_.settings.loopLast}, listening ? -1 : program);
}

void MusicViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refresh();
}

void MusicViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    // An area of 40 pixels or less on either side shows only the background.
    if (area_.width() <= 40 || area_.height() <= 40) return;
    if (kind_ == ViewKind::Staff)
        PaintStaffScreen(painter, QRectF(area_), staff_, staffRows_, pictures_);
    else
        PaintMusicView(painter, QRectF(area_), view_, status_, texts_);
}

}  // namespace tap
