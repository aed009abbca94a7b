/*
 * Finds the demo pieces relative to the running executable's folder, giving an empty string when
 * they are absent.
 */
#include "app/window/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tap {

QString DemoFolder() {
    const QDir beside(QCoreApplication::applicationDirPath());
    const QFileInfo demo(beside.filePath(QStringLiteral(TAPACCORDO_DEMO_FROM_BIN)));
    // A missing path, or one that is not a folder, yields an empty string rather than a path.
    return demo.isDir() ? demo.canonicalFilePath() : QString();
}

}  // namespace tap
