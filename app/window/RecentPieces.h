#pragma once
// The File menu's last pieces: the paths of the last eight pieces opened, most recent first,
// kept in the toolkit's settings (the user's configuration folder). Window thread.
#include <QStringList>

namespace tap {

inline constexpr int kRecentPieceCount = 8;

QStringList RecentPieces();

// path goes first; an earlier place of it, and any piece beyond the eighth, is dropped.
void RememberRecentPiece(const QString& path);

}  // namespace tap
