/*
 * Restores and saves the remembered devices, window geometry and last folder under fixed keys,
 * through default-constructed QSettings. The application's organisation and name must therefore be
 * set before either call. Empty stored values are skipped on restore, and empty current values are
 * not written on save, so an earlier value survives.
 */
#include "app/window/RememberedSettings.h"

#include <QMainWindow>
#include <QSettings>

#include "app/window/QtUi.h"
#include "commands/DeviceLists.h"
#include "commands/WindowCommands.h"

namespace tap {

namespace {

constexpr const char* kInputKey = "devices/input";
constexpr const char* kOutputKey = "devices/output";
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kFolderKey = "files/lastFolder";

void RestoreDevice(const QSettings& settings, const char* key, Control& list) {
    const QString name = settings.value(key).toString();
    // A stored name is looked up in the list as it is now; an empty or absent value selects
    // nothing.
    if (!name.isEmpty()) SelectDeviceByName(list, name.toStdString());
}

void SaveDevice(QSettings& settings, const char* key, const Control& list) {
    const std::string name = SelectedDeviceName(list);
    if (!name.empty()) settings.setValue(key, QString::fromStdString(name));
}

}  // namespace

void RestoreRemembered(Program& p, QMainWindow& window, QtUi& ui) {
    const QSettings settings;
    RestoreDevice(settings, kInputKey, p.form.List2);
    RestoreDevice(settings, kOutputKey, p.form.List3);
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    // A first run has no stored geometry and keeps the window's own placement.
    if (!geometry.isEmpty()) window.restoreGeometry(geometry);
    const QString folder = settings.value(kFolderKey).toString();
    if (!folder.isEmpty()) ui.SetStartFolder(folder);
}

void SaveRemembered(const Program& p, const QMainWindow& window, const QtUi& ui) {
    QSettings settings;
    SaveDevice(settings, kInputKey, p.form.List2);
    SaveDevice(settings, kOutputKey, p.form.List3);
    settings.setValue(kGeometryKey, window.saveGeometry());
    if (!ui.Folder().isEmpty()) settings.setValue(kFolderKey, ui.Folder());
    // sync writes the values now instead of waiting for the settings object to do it later.
    settings.sync();
}

}  // namespace tap
