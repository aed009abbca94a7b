#pragma once
// The music view in the window: reads the hands' positions on the read-out timer and paints
// again only when something it shows has changed.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/window/MusicViewPainter.h"
#include "app/window/StaffPainter.h"
#include "program/Program.h"
#include "view/MusicView.h"

namespace tap {

// What the view depends on apart from the positions; when none of it changes, neither does
// the picture.
struct ViewInputs {
    Positions positions;
    ViewSettings settings;
    std::array<int, 2> slotCount{};
    int lastBar = 0;
    const void* firstRight = nullptr;  // the stored text of each hand's first slot: a new piece moves it
    const void* firstLeft = nullptr;
    bool operator==(const ViewInputs& other) const;
};

ViewInputs CurrentViewInputs(Program& p);

// The grand staff is the main view; the keyboard with the chord roll is the other.
enum class ViewKind { Staff, Roll };

class MusicViewWidget : public QWidget {
public:
    explicit MusicViewWidget(Program& p, QWidget* parent = nullptr);

    // Window thread, on the read-out timer: builds the view again and schedules a paint when
    // anything it shows has changed. True when it did.
    bool Refresh();
    // Called after every Refresh that changed what the view shows (window thread).
    void SetChangeNote(std::function<void()> note) { changeNote_ = std::move(note); }

    ViewKind Kind() const { return kind_; }
    void SetKind(ViewKind kind);

    const MusicView& View() const { return view_; }
    const StaffView& Staff() const { return staff_; }
    const std::vector<std::string>& Status() const { return status_; }
    QRect ViewArea() const { return area_; }

    // The view's own rectangle inside the widget (the rest belongs to the classic controls).
    void SetViewArea(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rebuild(const ViewInputs& inputs, bool pieceChanged);
    // Brings the staff's page to the area and the moment; true when the staff's picture changed.
    bool FollowStaffPage();

    Program& p_;
    ViewInputs shown_;
    bool built_ = false;
    KeyRange keys_;
    MusicView view_;
    std::vector<std::string> status_;
    QRect area_;
    TextCache texts_;
    ViewKind kind_ = ViewKind::Staff;
    StaffView staff_;
    std::vector<StatusRow> staffRows_;
    StaffPictures pictures_;
    std::function<void()> changeNote_;
};

// The settings the view reads from the program: hands, split, which input plays.
ViewSettings ViewSettingsOf(const Program& p, int rollColumns);

// How many chord columns fit the width the roll gets.
int RollColumnsFor(int width);

}  // namespace tap
