/*
 * Keeps the recent pieces under one settings key. Reading drops empty entries and any entry past
 * kRecentPieceCount. Remembering moves the path to the front, removes its earlier place, trims the
 * list and writes it out at once.
 */
#include "app/window/RecentPieces.h"

#include <QSettings>

namespace tap {

namespace {

constexpr const char* kRecentKey = "files/recentPieces";

}  // namespace

QStringList RecentPieces() {
    QStringList pieces = QSettings().value(kRecentKey).toStringList();
    pieces.removeAll(QString());
    while (pieces.size() > kRecentPieceCount) pieces.removeLast();
    return pieces;
}

void RememberRecentPiece(const QString& path) {
    QStringList pieces = RecentPieces();
    pieces.removeAll(path);
    pieces.prepend(path);
    while (pieces.size() > kRecentPieceCount) pieces.removeLast();
    QSettings settings;
    settings.setValue(kRecentKey, pieces);
    settings.sync();
}

}  // namespace tap
