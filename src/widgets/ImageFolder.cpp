/*
 * Picks the folder of the program's pictures from the executable's folder, trying two places in
 * turn.
 */
#include "widgets/ImageFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace kx4 {

QString imageFolder(const QString& programDir) {
    const QDir program(programDir);
    const QString beside = program.filePath(QStringLiteral("image"));
    if (QDir(beside).exists()) return beside;
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral("../share/kx4host/image")));
    if (QDir(installed).exists()) return installed;
    // Neither exists: still the path beside the executable, so loads from it find nothing.
    return beside;
}

QString imageFolder() {
    return imageFolder(QCoreApplication::applicationDirPath());
}

}  // namespace kx4
