#pragma once

#include <QFile>
#include <QString>

namespace kx4 {

// Opens a data file for reading without ever waiting: the open does not block
// (a named pipe that nobody writes would hold it forever), and what is not a
// regular file (a pipe, a device, a folder) is refused.
enum class RegularFileOpen { Opened, NotRegular, Failed };
// On Failed, *kind and *reason say why, as QFile would.
RegularFileOpen OpenRegularFile(QFile& file, const QString& path, QFileDevice::FileError* kind,
                                QString* reason);

// "<path> is no regular file: only a data file can be opened."
QString NotRegularFileText(const QString& path);

}  // namespace kx4
