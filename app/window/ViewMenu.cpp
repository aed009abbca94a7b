/*
 * Builds the View menu with two checkable items, staff and keyboard with chord roll. It reads the
 * remembered choice from QSettings to check one item and set the widget's kind, then sets and
 * stores the kind again on each pick.
 */
#include "app/window/ViewMenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "app/window/MusicViewWidget.h"
#include "app/window/ShownText.h"

namespace tap {
namespace {

constexpr const char* kViewKey = "window/view";
constexpr const char* kRollValue = "roll";

}  // namespace

void AddViewMenu(QMenuBar& bar, MusicViewWidget& view) {
    QMenu* menu = bar.addMenu(InPersonsLanguage("&View"));
    menu->setObjectName("viewMenu");
    // Grouping makes the items exclusive, so checking one unchecks the other; the group is a child
    // of the menu and is freed with it.
    auto* group = new QActionGroup(menu);
    QAction* staff = menu->addAction(InPersonsLanguage(kStaffViewCaption));
    QAction* roll = menu->addAction(InPersonsLanguage(kRollViewCaption));
    staff->setObjectName("staffViewItem");
    roll->setObjectName("rollViewItem");
    for (QAction* action : {staff, roll}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // Any stored value other than "roll", including none on a first run, selects the staff.
    const bool rollKept = QSettings().value(kViewKey).toString() == QLatin1String(kRollValue);
    (rollKept ? roll : staff)->setChecked(true);
    view.SetKind(rollKept ? ViewKind::Roll : ViewKind::Staff);
    // With the widget as context object, the connection ends when the widget is destroyed, so the
    // captured reference is never used afterwards.
    QObject::connect(staff, &QAction::triggered, &view, [&view] {
        view.SetKind(ViewKind::Staff);
        QSettings().setValue(kViewKey, QStringLiteral("staff"));
    });
    QObject::connect(roll, &QAction::triggered, &view, [&view] {
        view.SetKind(ViewKind::Roll);
        QSettings().setValue(kViewKey, QLatin1String(kRollValue));
    });
}

}  // namespace tap
