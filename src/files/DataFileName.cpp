/*
 * Names and places data files: it holds the dialog filter, the ".kxd" suffix check, the default
 * extension and the first-run folder choice.
 */
#include "files/DataFileName.h"

#include <QFileInfo>

namespace kx4 {

namespace {

const QString kSuffix = QStringLiteral(".kxd");

}  // namespace

QString DataFileDialogFilter() {
    return QStringLiteral("Data File(*.kxd);;All File(*.*)");
}

bool HasDataFileSuffix(const QString& name) {
    return name.endsWith(kSuffix, Qt::CaseSensitive);
}

QString WithDataFileExtension(const QString& name) {
    // With no "/" in the name, lastIndexOf gives -1, so the whole name is taken. Only the last
    // part is checked: "/data.d/run" becomes "/data.d/run.kxd". A name ending in "/" is returned
    // unchanged.
    const QString fileName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('.'))) return name;
    return name + kSuffix;
}

QString DefaultDataFolder(const QString& programFolder, const QString& homeFolder) {
    const QFileInfo folder(programFolder);
    // The program's folder is used only when it is a directory the user may write to.
    return folder.isDir() && folder.isWritable() ? programFolder : homeFolder;
}

}  // namespace kx4
